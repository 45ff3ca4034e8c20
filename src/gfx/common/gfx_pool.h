// gfx_pool.h — the handle tables of both graphics bodies: handle n is slot n - 1, 0 is
// "none", and a freed slot is reused by the next object.
#pragma once
#include <memory>
#include <vector>

template <typename T>
struct GfxPool {
  std::vector<std::unique_ptr<T>> items;
  int add(std::unique_ptr<T> item) {
    for (size_t i = 0; i < items.size(); i++)
      if (!items[i]) { items[i] = std::move(item); return (int)i + 1; }
    items.push_back(std::move(item));
    return (int)items.size();
  }
  T *get(int handle) {
    if (handle < 1 || (size_t)handle > items.size()) return nullptr;
    return items[(size_t)handle - 1].get();
  }
  // Hands the object over and frees its handle; null for an unknown handle.
  std::unique_ptr<T> take(int handle) {
    if (!get(handle)) return nullptr;
    return std::move(items[(size_t)handle - 1]);
  }
  void remove(int handle) { take(handle); }
  int live() const {
    int n = 0;
    for (auto &i : items) n += i != nullptr;
    return n;
  }
  void clear() { items.clear(); }
};
