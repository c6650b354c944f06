#pragma once

#include <QtGlobal>
#include <array>

#include "params/ParamCatalog.h"

// One per-parameter table: a value for every catalogue number 0..62. A slot outside that range is
// a programming error: debug builds stop on it, release builds read a default value and drop the
// write, so a stray index never touches memory outside the table.
template <typename T>
class SlotTable {
  public:
    static constexpr bool IsSlot(int slot) {
        return slot >= ParamCatalog::kFirst && slot <= ParamCatalog::kLast;
    }

    T& operator[](int slot) {
        Q_ASSERT_X(IsSlot(slot), "SlotTable", "slot outside 0..62");
        if (!IsSlot(slot)) {
            discard_ = T{};
            return discard_;
        }
        return values_[static_cast<std::size_t>(slot)];
    }

    const T& operator[](int slot) const {
        Q_ASSERT_X(IsSlot(slot), "SlotTable", "slot outside 0..62");
        if (!IsSlot(slot)) return none_;
        return values_[static_cast<std::size_t>(slot)];
    }

    void fill(const T& value) { values_.fill(value); }
    static constexpr int size() { return ParamCatalog::kCount; }

  private:
    std::array<T, ParamCatalog::kCount> values_{};
    T discard_{};
    T none_{};  // never written: what a stray read sees
};
