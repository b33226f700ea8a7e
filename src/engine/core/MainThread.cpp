/*
 * Keeps a mutex-guarded queue of callables that RunPending empties in posting order.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gTasks;
}  // namespace

namespace MainThread {

void Post(std::function<void()> task) {
    std::lock_guard lock(gMutex);
    gTasks.push_back(std::move(task));
}

void RunPending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(gMutex);
        // Tasks run unlocked, so one may call Post; that work waits for the next RunPending.
        tasks.swap(gTasks);
    }
    for (auto& t : tasks) t();
}

}  // namespace MainThread
