#pragma once
// A COM interface pointer given back (Release) when its holder goes out of scope.
namespace sweepora::win32ui {

template <typename T> struct Released {
    T* p = nullptr;
    ~Released() {
        if (p)
            p->Release();
    }
};

} // namespace sweepora::win32ui
