#pragma once
// The platform's font database filled on a thread of its own, while the start goes on with work that
// measures and draws no text (the data-folder lock, the preferences, the map files). The first text a
// window measures would otherwise wait for it on the main thread.

#include <thread>

namespace platform {

class FontDatabaseWarmUp {
public:
    // Starts filling the database (it is filled once per run; later warm-ups find it full). Needs a
    // QGuiApplication.
    FontDatabaseWarmUp();
    // Waits for the filling to end.
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp &) = delete;
    FontDatabaseWarmUp &operator=(const FontDatabaseWarmUp &) = delete;

    // Waits for the filling to end; call it before anything shows, measures or draws text.
    void finish();

private:
    std::thread worker_;
};

} // namespace platform
