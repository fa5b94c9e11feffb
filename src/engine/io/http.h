#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/core/task.h"

namespace kettle {

class Engine;
class Owner;

struct HttpResponse {
    bool isError = false;  // no complete answer, or a download that was refused or could not be stored
    bool refused = false;  // of a download: a complete answer that it did not take
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string errorText;  // why no answer came

    [[nodiscard]] bool succeeded() const { return !isError && status >= 200 && status < 300; }
};

// A request under way; cancel it and its callback never runs.
using Request = TaskHandle;

// HTTP GET that never blocks a frame. Only http and https are spoken, certificates are verified, and requests
// time out. Every request is answered exactly once, in a later step; one to an empty host as a network error.
class Http {
public:
    using Done = std::function<void(const HttpResponse&)>;

    struct Download {
        std::string url;
        std::string fileName;  // in the documents directory
        // Asked about a complete answer with a 2xx status; any other is refused without asking.
        std::function<bool(const HttpResponse&)> accept;
        // Then asked about the body of an accepted one, on another thread, so that it may take its time. It
        // must touch nothing that the game's thread changes, and should give up soon after `stop` is asked
        // for: its answer is not taken then.
        std::function<bool(std::string_view body, const std::stop_token& stop)> check;
    };

    // `trustedCertificates` names a file of certificates to trust in place of the system's.
    Http(Engine& engine, std::optional<std::string> trustedCertificates);
    ~Http();

    Request get(Owner& owner, const std::string& url, Done done = {});
    // The file appears only when it is complete, accepted and on the disk, and the answer comes only then;
    // otherwise the answer is an error.
    Request download(Owner& owner, Download download, Done done);
    // Work that has nothing to fetch but would hold up a frame, such as looking at stored files: it runs
    // beside the game as a download's check does, and must touch nothing that the game's thread changes. It
    // is told to stop once nobody waits for it (its owner has ended, or the game goes to the background or
    // quits), and answers whether it got to its end. Work stopped by the background begins again when the
    // game comes back, so it must be work that can begin again. `done` runs as an answer would, in a later
    // step and through the owner: with true once the work has got to its end, with false when it has thrown
    // or no thread could run it, which is reported.
    Request runBeside(Owner& owner, std::function<bool(std::stop_token)> work,
                      std::function<void(bool ended)> done);

    // While the game is in the background, the work beside it stops and waits.
    void setSuspended(bool suspended);
    // The game quits: the work beside it stops for good.
    void quit();

    void step();
    // For a virtual clock: gives the requests started since the last call this much real time to finish,
    // and with `withFiles` also their downloads' checks and saves, which otherwise go at the disk's pace.
    void settle(int milliseconds, bool withFiles = true);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kettle
