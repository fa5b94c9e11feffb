#include "engine/io/http.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/core/parallel.h"
#include "engine/core/signal.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/transfer.h"
#include "engine/time/clock.h"

namespace kettle {
namespace {

using RealClock = std::chrono::steady_clock;

// A request from its start to its answer.
struct RequestTask : Task {
    RequestTask() : Task(Kind::Request) {}

    void onEnd() override { transfer.reset(); }

    [[nodiscard]] bool hasVerdict() const {
        return verdict.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    std::optional<Transfer> transfer;
    std::optional<Http::Download> download;
    Http::Done done;
    std::int64_t startStep = 0;
    std::shared_ptr<HttpResponse> checking;  // the answer, while its download's check runs
    std::future<bool> verdict;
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

    void answer(const std::shared_ptr<RequestTask>& request) {
        HttpResponse response = request->transfer->takeResponse();
        if (const auto& download = request->download) {
            const bool accepted = accepts(*download, response);
            if (request->ended()) return;
            if (accepted && download->check) return startCheck(request, std::move(response));
            store(*download, response, accepted);
        }
        reply(*request, response);
    }

    [[nodiscard]] bool accepts(const Download& download, const HttpResponse& response) const {
        bool accepted = false;
        if (response.succeeded())
            guarded(engine, [&] { accepted = !download.accept || download.accept(response); });
        return accepted;
    }

    // The check lets go of the answer before it gives its verdict, so that the answer is this thread's again.
    void startCheck(const std::shared_ptr<RequestTask>& request, HttpResponse response) {
        auto answer = std::make_shared<HttpResponse>(std::move(response));
        auto verdict = std::make_shared<std::promise<bool>>();
        request->verdict = verdict->get_future();
        request->checking = answer;
        checks.start([answer = std::move(answer), verdict, check = request->download->check]() mutable {
            bool passed = false;
            try {
                passed = check(answer->body);
            } catch (...) {
                // out of memory, say: the download is refused
            }
            answer.reset();
            verdict->set_value(passed);
        });
        unsettled.add(request);
    }

    void answerChecked(RequestTask& request) {
        HttpResponse response = std::move(*std::exchange(request.checking, nullptr));
        store(*request.download, response, request.verdict.get());
        reply(request, response);
    }

    void store(const Download& download, HttpResponse& response, bool accepted) const {
        response.refused = !response.isError && !accepted;
        response.isError = !accepted || !engine.files().write(download.fileName, response.body);
    }

    void reply(RequestTask& request, const HttpResponse& response) const {
        request.end();
        if (request.done) guarded(engine, [&] { request.done(response); });
    }

    Engine& engine;
    std::optional<std::string> trustedCertificates;
    CURLM* multi = nullptr;
    TaskList<RequestTask> requests;
    TaskList<RequestTask> unsettled;
    BackgroundWork checks;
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
        if (request->ended() || request->startStep >= now) continue;
        if (request->checking) {
            if (request->hasVerdict()) state_->answerChecked(*request);
        } else if (request->transfer->finished()) {
            state_->answer(request);
        }
    }
}

void Http::settle(int milliseconds) {
    const auto requests = std::exchange(state_->unsettled, {}).snapshot();
    if (requests.empty()) return;
    const auto deadline = RealClock::now() + std::chrono::milliseconds(milliseconds);
    const auto transferring = [](const auto& request) { return !request->transfer->finished(); };
    for (Transfer::advanceAll(state_->multi); std::ranges::any_of(requests, transferring);
         Transfer::advanceAll(state_->multi)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - RealClock::now());
        if (left <= 0ms) return;
        curl_multi_poll(state_->multi, nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
    for (const auto& request : requests) {
        if (request->checking) request->verdict.wait_until(deadline);
    }
}

}  // namespace kettle
