#pragma once
#include <cstdint>
#include <map>
#include <utility>

namespace eng {

/// Gives the fingers of a platform's touch screen the small touch ids the runtime's touches use:
/// a finger that goes down takes the lowest id from 1 up that no finger held now has (0 is the
/// mouse's), and keeps it until it lifts. Platform ids are whatever the platform names a finger
/// by (SDL's device and finger ids, a browser's identifier).
class FingerIds {
 public:
  /// The id of a finger going down (a finger already down keeps its own).
  int down(int64_t device, int64_t finger);
  /// The id of a finger held down, or -1 for one this has not seen go down.
  int held(int64_t device, int64_t finger) const;
  /// The id of a finger lifting, which is then free again; -1 for one not seen going down.
  int up(int64_t device, int64_t finger);

 private:
  std::map<std::pair<int64_t, int64_t>, int> ids_;
};

}  // namespace eng
