#pragma once

#include <vector>

#include "host/run_inputs.h"

namespace headless {

class InputFiles final : public CTWUnknown<IInputFiles> {
 public:
  using CTWUnknown::CTWUnknown;

  std::vector<LXFile> GetSessionInputs() const override;
  void BeginWork() override;
  void EndWork() override;

  /// Counts a script among the inputs for as long as it runs.
  class RunningScript : ::Pinned {
   public:
    explicit RunningScript(const LXFile& script);
    ~RunningScript();
  };

 private:
  std::vector<LXFile> scripts_;
};

}  // namespace headless
