#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

/// Names one entry of a SlotPool: `id` is the slot's index + 1 (0 names nothing) and
/// `generation` the slot's generation when the entry was added, so a handle to a removed entry
/// stays stale after its slot is reused. `Tag` keeps the handles of different pools apart.
template <class Tag>
struct SlotHandle {
  uint32_t id = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return id != 0; }
};

/// Entries of type T in reusable slots, named by generation-counted handles: a stale or default
/// handle finds nothing, and removing through it does nothing. Walks go by slot index,
/// 0 .. slotCount() - 1. Adding may move the entries: hold no reference to one across a call
/// that can add.
template <class T, class Handle>
class SlotPool {
 public:
  /// Stores `value` in the slot freed last, or in a new slot at the end.
  Handle add(T value) {
    uint32_t i;
    if (!free_.empty()) {
      i = free_.back();
      free_.pop_back();
    } else {
      i = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[i].value = std::move(value);
    slots_[i].live = true;
    return {i + 1, slots_[i].generation};
  }

  /// The live entry `h` names, or null.
  T* find(Handle h) {
    if (!h.id || h.id > slots_.size()) return nullptr;
    Slot& s = slots_[h.id - 1];
    return s.live && s.generation == h.generation ? &s.value : nullptr;
  }
  const T* find(Handle h) const { return const_cast<SlotPool*>(this)->find(h); }

  /// The live entry in slot `i` (below slotCount()), or null.
  T* at(size_t i) { return slots_[i].live ? &slots_[i].value : nullptr; }
  const T* at(size_t i) const { return slots_[i].live ? &slots_[i].value : nullptr; }
  /// The handle of whatever slot `i` holds now.
  Handle handleAt(size_t i) const { return {static_cast<uint32_t>(i + 1), slots_[i].generation}; }

  /// Ends the entry `h` names, if any: its handles turn stale and its value is released. The
  /// value is destroyed after the pool is consistent again, so a destructor may use the pool.
  void remove(Handle h) {
    if (find(h)) removeAt(h.id - 1);
  }
  /// Removes every live entry.
  void clear() {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live) removeAt(i);
  }

  size_t slotCount() const { return slots_.size(); }
  size_t liveCount() const {
    size_t n = 0;
    for (const Slot& s : slots_) n += s.live;
    return n;
  }

 private:
  struct Slot {
    uint32_t generation = 1;
    bool live = false;
    T value{};
  };
  void removeAt(size_t i) {
    Slot& s = slots_[i];
    [[maybe_unused]] T released = std::exchange(s.value, T{});
    s.live = false;
    s.generation++;
    free_.push_back(static_cast<uint32_t>(i));
  }
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace eng
