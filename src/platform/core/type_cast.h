#pragma once
// dynamic_cast, made cheap for a final class: nothing derives from it, so a pointer is to one
// exactly when its dynamic type is that class, which one type comparison tells. Frames look
// components and services up by type thousands of times (a canvas's buttons, the navigation
// service), and a failed dynamic_cast walks the whole class tree of the object it is given.
#include <type_traits>
#include <typeinfo>

namespace fd {

template <class T, class From>
T* typeCast(From* p) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_final_v<Plain> && std::is_base_of_v<std::remove_cv_t<From>, Plain>)
        return p && typeid(*p) == typeid(Plain) ? static_cast<T*>(p) : nullptr;
    else
        return dynamic_cast<T*>(p);
}

}  // namespace fd
