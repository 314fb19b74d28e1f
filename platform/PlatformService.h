#pragma once

// The one instance of a platform layer: the real implementation unless a test put a fake in its place.
template <class Interface, class Real>
class PlatformService {
public:
    static Interface& Get() {
        if (Interface* fake = Slot())
            return *fake;
        static Real real;
        return real;
    }
    // Puts a fake in place (nullptr restores the real one). The caller keeps ownership.
    static void Override(Interface* fake) { Slot() = fake; }

private:
    static Interface*& Slot() {
        static Interface* fake = nullptr;
        return fake;
    }
};
