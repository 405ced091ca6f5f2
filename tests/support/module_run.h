// A run of the load-capacity module in the in-memory world, to the end of
// its key script, its own end or its hand-back to kalderox.
#pragma once

#include <string>

#include "platform/io.h"
#include "platform/process.h"
#include "support/fake_process.h"
#include "support/memory_console.h"
#include "trag/module.h"

namespace kx::testing {

enum class ModuleEnd { Script, Ended, HandedBack };

inline ModuleEnd RunModuleScript(Io& io, Process& proc, const std::string& state, const std::string& program) {
  try {
    RunLoadModule(io, proc, state, program);
    return ModuleEnd::Ended;
  } catch (const ScriptEnded&) {
    return ModuleEnd::Script;
  } catch (const Execd&) {
    return ModuleEnd::HandedBack;
  }
}

}  // namespace kx::testing
