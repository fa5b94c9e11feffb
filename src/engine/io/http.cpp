#include "engine/io/http.h"

#include <algorithm>
#include <chrono>

#include "engine/core/signal.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/transfer.h"
#include "engine/time/clock.h"

namespace kettle {
namespace {

// A request from its start to its answer.
struct RequestTask : Task {
    RequestTask() : Task(Kind::Request) {}

    void onEnd() override { transfer.reset(); }

    std::optional<Transfer> transfer;
    std::optional<Http::Download> download;
    Http::Done done;
    std::int64_t startStep = 0;
};

}  // namespace

struct Http::State {
    State(Engine& itsEngine, std::optional<std::string> certificates)
        : engine(itsEngine), trustedCertificates(std::move(certificates)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    ~State() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    Request start(Owner& owner, const std::string& url, std::optional<Download> download, Done done) {
        const auto request = owner.start<RequestTask>();
        if (request->ended()) return {};
        request->transfer.emplace(multi, url, trustedCertificates);
        request->download = std::move(download);
        request->done = std::move(done);
        request->startStep = engine.clock().steps();
        requests.add(request);
        unsettled.add(request);
        return Request(request);
    }

    void answer(RequestTask& request) const {
        HttpResponse response = request.transfer->takeResponse();
        if (const auto& download = request.download) {
            const bool accepted = accepts(*download, response);
            if (request.ended()) return;
            response.isError = !accepted || !engine.files().write(download->fileName, response.body);
        }
        request.end();
        if (request.done) guarded(engine, [&] { request.done(response); });
    }

    [[nodiscard]] bool accepts(const Download& download, const HttpResponse& response) const {
        bool accepted = false;
        if (response.succeeded())
            guarded(engine, [&] { accepted = !download.accept || download.accept(response); });
        return accepted;
    }

    Engine& engine;
    std::optional<std::string> trustedCertificates;
    CURLM* multi = nullptr;
    TaskList<RequestTask> requests;
    TaskList<RequestTask> unsettled;
};

Http::Http(Engine& engine, std::optional<std::string> trustedCertificates)
    : state_(std::make_unique<State>(engine, std::move(trustedCertificates))) {}

Http::~Http() = default;

Request Http::get(Owner& owner, const std::string& url, Done done) {
    return state_->start(owner, url, std::nullopt, std::move(done));
}

Request Http::download(Owner& owner, Download download, Done done) {
    const std::string url = download.url;
    return state_->start(owner, url, std::move(download), std::move(done));
}

void Http::step() {
    const auto requests = state_->requests.snapshot();
    if (requests.empty()) return;
    Transfer::advanceAll(state_->multi);
    const std::int64_t now = state_->engine.clock().steps();
    for (const auto& request : requests) {
        if (!request->ended() && request->transfer->finished() && request->startStep < now)
            state_->answer(*request);
    }
}

void Http::settle(int milliseconds) {
    using RealClock = std::chrono::steady_clock;
    const auto requests = std::exchange(state_->unsettled, {}).snapshot();
    if (requests.empty()) return;
    const auto deadline = RealClock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        Transfer::advanceAll(state_->multi);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - RealClock::now());
        const auto finished = [](const auto& request) { return request->transfer->finished(); };
        if (left <= 0ms || std::ranges::all_of(requests, finished)) return;
        curl_multi_poll(state_->multi, nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
}

}  // namespace kettle
