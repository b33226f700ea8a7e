#pragma once
// The scene object that owns the game's one database service. Every query of the game goes
// through ReadDataController::ds.
#include <memory>
#include <string>

#include "data/DataService.h"
#include "engine/core/Component.h"

class ReadDataController : public Behaviour {
public:
    static constexpr const char* kDatabaseName = "Vorlash.db";

    /// The process's database service; replaced each time a scene holding this controller
    /// starts. Tests may set it directly to a service over a fixture file.
    static std::unique_ptr<DataService> ds;

    /// Makes a new service over `DatabaseName` (copied to the data folder on first use) and
    /// stores it in `ds`.
    static DataService& OpenService(const std::string& DatabaseName = kDatabaseName);
    /// `ds`, opening the game database first if no scene has done so yet.
    static DataService& Service();

protected:
    /// Opens the service as soon as the scene is built, so the start steps of the scene's other
    /// controllers can already query it.
    void Awake() override;
};
