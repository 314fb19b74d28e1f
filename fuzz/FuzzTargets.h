// The fuzz targets by name. Each harness registers its function when the program starts; the corpus
// runner and each target's libFuzzer entry find it by name. All harnesses are built once, into one
// set of objects that every runner links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace fuzz {

using TTarget = std::function<int(const uint8_t* data, size_t size)>;

// Registers a harness under a name; returns true so that a static's initialiser can call it.
bool Register(const std::string& name, TTarget target);
// The harness of that name; nullptr when none was registered.
const TTarget* Find(const std::string& name);

}  // namespace fuzz

// Registers `function` (a function or a lambda taking the input's bytes) as the target `name`.
#define QV_FUZZ_TARGET(name, ...) \
    [[maybe_unused]] static const bool fuzzTargetRegistered_##name = fuzz::Register(#name, __VA_ARGS__)
