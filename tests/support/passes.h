// A step that may say no, as a test's condition: it fails with the step's
// reason, so that `ASSERT_TRUE(Passes(ReadState(text, g)))` says why.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "gear/or_reason.h"

namespace kx::testing {

template <typename T>
::testing::AssertionResult Passes(const OrReason<T>& step) {
  if (step.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << step.reason();
}

// The reason a step said no, "" when it passed: a refusal is then tested
// by its text alone.
template <typename T>
std::string ReasonOf(const OrReason<T>& step) {
  return step.ok() ? std::string() : step.reason();
}

}  // namespace kx::testing
