/*
 * Keeps one service in a static pointer, so reopening destroys the old one and invalidates
 * references to it.
 */
#include "data/ReadDataController.h"

std::unique_ptr<DataService> ReadDataController::ds;

DataService& ReadDataController::OpenService(const std::string& DatabaseName) {
    ds = std::make_unique<DataService>(DatabaseName);
    return *ds;
}

DataService& ReadDataController::Service() {
    if (!ds) OpenService();
    return *ds;
}

void ReadDataController::Awake() {
    OpenService();
}
