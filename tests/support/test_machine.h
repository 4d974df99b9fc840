#pragma once
// A headless machine, and the libraries' state of a new run, installed for the length of one test.

#include <memory>

#include "lib/frame/program_state.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"

struct TestMachine {
  explicit TestMachine(pc::MachineOptions options = {}, int videoMode = 3)
      : backend(new pc::HeadlessBackend(videoMode)),
        machine(std::unique_ptr<pc::Backend>(backend), std::move(options)) {
    pc::installMachine(&machine);
  }
  pc::HeadlessBackend* backend;  // owned by the machine
  pc::Machine machine;
  kv::ProgramState state;
};
