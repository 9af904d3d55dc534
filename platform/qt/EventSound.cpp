#include "EventSound.h"

#include <QThreadPool>

#include <canberra.h>

#include <memory>
#include <mutex>
#include <string>

namespace {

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
        return ca_context_play(context_.get(), 0, CA_PROP_EVENT_ID, eventId.c_str(), nullptr) == CA_SUCCESS;
    }

private:
    bool Open()
    {
        ca_context* context = nullptr;
        if (ca_context_create(&context) != CA_SUCCESS)
            return false;
        context_.reset(context);
        // Opened here rather than by the first play, so that a server that
        // cannot be reached is tried again at the next sound.
        if (ca_context_open(context) != CA_SUCCESS) {
            context_.reset();
            return false;
        }
        return true;
    }

    struct Destroy {
        void operator()(ca_context* context) const { ca_context_destroy(context); }
    };
    std::mutex mutex_;
    std::unique_ptr<ca_context, Destroy> context_;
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
