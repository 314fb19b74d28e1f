// The rows a picker list owns: added, removed and read by index; the list repaints on each change.
#pragma once

#include <memory>
#include <vector>

#include "skin/QVPickerList.h"

namespace qv {

template <class Item>
class TQVPickerItems : public TQVPickerList {
public:
    using TQVPickerList::TQVPickerList;
    ~TQVPickerItems() override {
        BeginUpdate();
        FItems.clear();
    }

    Item* Add() {
        FItems.push_back(std::make_unique<Item>());
        Changed();
        return FItems.back().get();
    }
    bool Delete(int index) {
        if (index < 0 || index >= GetItemCount())
            return false;
        FItems.erase(FItems.begin() + index);
        if (FItemIndex >= GetItemCount())
            FItemIndex = -1;
        Changed();
        return true;
    }
    void Clear() {
        FItems.clear();
        FItemIndex = FHighlightItem = -1;
        Cleared();
        Changed();
    }
    int GetItemCount() const override { return int(FItems.size()); }
    Item* GetItem(int index) const {
        return index >= 0 && index < GetItemCount() ? FItems[size_t(index)].get() : nullptr;
    }

protected:
    // What a list keeps beside its rows and forgets with them.
    virtual void Cleared() = 0;

    std::vector<std::unique_ptr<Item>> FItems;
};

}  // namespace qv
