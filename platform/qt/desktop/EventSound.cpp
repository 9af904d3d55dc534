#include "desktop/EventSound.h"

#include <QThreadPool>

#include <canberra.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>

namespace {

struct CloseLibrary {
    void operator()(void* library) const { dlclose(library); }
};

// The few functions of libcanberra the bell needs, looked up at the first
// sound rather than linked: the library and the codecs it pulls in would cost
// every start a third of a megabyte, and a game plays its first sound only
// after the player's first guess.
class Canberra {
public:
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;

    bool Loaded() const { return loaded_; }

    // False when the library or one of its functions is missing; then it is
    // tried again at the next call.
    bool Load()
    {
        // Kept in memory after the handle is closed: the sound server's
        // threads may still run its code while the process exits.
        library_.reset(dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
        loaded_ = library_ && Find(create, "ca_context_create") && Find(open, "ca_context_open") &&
                  Find(play, "ca_context_play") && Find(destroy, "ca_context_destroy");
        return loaded_;
    }

private:
    template <typename Function>
    bool Find(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(library_.get(), name));
        return function != nullptr;
    }

    std::unique_ptr<void, CloseLibrary> library_;
    bool loaded_ = false;
};

struct DestroyContext {
    decltype(&ca_context_destroy) destroy = nullptr;
    void operator()(ca_context* context) const { destroy(context); }
};

// One connection to the sound server for the whole run: a sound stops when
// the context that started it is destroyed.
class SoundContext {
public:
    // Plays the event's sound; false when it cannot be started.
    bool Play(const std::string& eventId)
    {
        const std::lock_guard lock(mutex_);
        if (!context_ && !Open())
            return false;
        return canberra_.play(context_.get(), 0, CA_PROP_EVENT_ID, eventId.c_str(), nullptr) == CA_SUCCESS;
    }

private:
    bool Open()
    {
        if (!canberra_.Loaded() && !canberra_.Load())
            return false;
        ca_context* context = nullptr;
        if (canberra_.create(&context) != CA_SUCCESS)
            return false;
        context_ = {context, DestroyContext{canberra_.destroy}};
        // Opened here rather than by the first play, so that a server that
        // cannot be reached is tried again at the next sound.
        if (canberra_.open(context) != CA_SUCCESS) {
            context_.reset();
            return false;
        }
        return true;
    }

    std::mutex mutex_;
    // Declared before the context, so that it outlives it.
    Canberra canberra_;
    std::unique_ptr<ca_context, DestroyContext> context_;
};

SoundContext& Context()
{
    static SoundContext context;
    return context;
}

} // namespace

void PlayEventSound(const char* eventId, std::function<void()> unavailable)
{
    QThreadPool::globalInstance()->start([id = std::string(eventId), unavailable = std::move(unavailable)] {
        if (!Context().Play(id))
            unavailable();
    });
}
