/*
 * Keeps one map from (device, finger) to a small id, with an entry living from down() to up().
 */
#include "engine/input/FingerIds.h"

#include <set>

namespace eng {

int FingerIds::down(int64_t device, int64_t finger) {
  if (int id = held(device, finger); id >= 0) return id;
  std::set<int> taken;
  for (const auto& [_, id] : ids_) taken.insert(id);
  // With 1 and 3 taken, the search stops at 2.
  int id = 1;
  while (taken.count(id)) ++id;
  ids_[{device, finger}] = id;
  return id;
}

int FingerIds::held(int64_t device, int64_t finger) const {
  auto it = ids_.find({device, finger});
  return it == ids_.end() ? -1 : it->second;
}

int FingerIds::up(int64_t device, int64_t finger) {
  int id = held(device, finger);
  ids_.erase({device, finger});
  return id;
}

}  // namespace eng
