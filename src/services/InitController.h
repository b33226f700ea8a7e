#pragma once
// Starts the two social services when it starts: Facebook (initialise, then report the app as
// activated) and Google game services (default configuration, debug log, active platform).
#include "services/Singleton.h"

class InitController : public Singleton<InitController> {
public:
    static constexpr const char* kTypeName = "InitController";

protected:
    void Start() override;

private:
    static void InitCallback();
};
