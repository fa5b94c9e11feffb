#include "engine/io/http.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/core/errors.h"
#include "engine/core/signal.h"
#include "engine/core/workers.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/transfer.h"
#include "engine/time/clock.h"

namespace kettle {
namespace {

using RealClock = std::chrono::steady_clock;

template <class Future>
bool isReady(const Future& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A request from its start to its answer.
struct RequestTask : Task {
    // What a request waits for; a download may pass through the last three, work beside the game only waits
    // for itself.
    enum class Stage { Working, Transferring, CheckingAnswer, Saving };

    // How work beside the game ended.
    enum class Outcome { Passed, Failed, Stopped, Unrun };

    RequestTask() : Task(Kind::Request) {}

    // Nobody waits for its work any more.
    void onEnd() override {
        transfer.reset();
        stopper.request_stop();
    }

    [[nodiscard]] bool ready() const {
        switch (stage) {
            case Stage::Transferring: return transfer->finished();
            case Stage::Working:
            case Stage::CheckingAnswer: return isReady(verdict);
            case Stage::Saving: return isReady(saving);
        }
        return false;
    }

    // Gives it until then to become ready; a transfer is moved along by the caller.
    void waitUntil(RealClock::time_point deadline) const {
        if (stage == Stage::Working || stage == Stage::CheckingAnswer) verdict.wait_until(deadline);
        if (stage == Stage::Saving) saving.wait_until(deadline);
    }

    Stage stage = Stage::Transferring;
    std::string url;
    std::optional<Transfer> transfer;
    std::optional<Http::Download> download;
    Http::Done done;
    std::int64_t startStep = 0;
    std::shared_ptr<HttpResponse> checking;  // the answer, while its download's check runs
    // A check, or work beside the game, kept so that it can begin again after the background.
    std::function<bool(std::stop_token)> work;
    std::stop_source stopper;
    std::future<Outcome> verdict;
    HttpResponse saved;  // the answer, while its file is being saved
    Files::Saving saving;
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

    // The workers run what is left of the work, which has been told to stop.
    ~State() {
        stopWork(true);
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    Request start(Owner& owner, const std::string& url, std::optional<Download> download, Done done) {
        const auto request = begin(owner, std::move(done));
        if (!request) return {};
        request->url = url;
        request->download = std::move(download);
        transfer(request);
        return Request(request);
    }

    Request startWork(Owner& owner, std::function<bool(std::stop_token)> work,
                      std::function<void(bool)> done) {
        const auto request = begin(owner, [done = std::move(done)](const HttpResponse& response) {
            if (done) done(!response.isError);
        });
        if (!request) return {};
        runCheck(request, RequestTask::Stage::Working, std::move(work));
        return Request(request);
    }

    // Null when the owner has ended.
    std::shared_ptr<RequestTask> begin(Owner& owner, Done done) {
        auto request = owner.start<RequestTask>();
        if (request->ended()) return nullptr;
        request->done = std::move(done);
        request->startStep = engine.clock().steps();
        requests.add(request);
        return request;
    }

    void transfer(const std::shared_ptr<RequestTask>& request) {
        request->stage = RequestTask::Stage::Transferring;
        request->transfer.emplace(multi, request->url, trustedCertificates);
        unsettled.add(request);
    }

    // The check runs beside the game, and fails when it throws (out of memory, say). It lets go of what it
    // holds before it gives its verdict, so that all of that is this thread's again. A check that the game's
    // background has stopped is begun again in the first step after it.
    void runCheck(const std::shared_ptr<RequestTask>& request, RequestTask::Stage stage,
                  std::function<bool(std::stop_token)> check) {
        using Outcome = RequestTask::Outcome;
        auto verdict = std::make_shared<std::promise<Outcome>>();
        request->stage = stage;
        request->work = std::move(check);
        request->stopper = {};
        if (suspended) request->stopper.request_stop();
        request->verdict = verdict->get_future();
        const bool started = engine.workers().run(
            [check = request->work, stop = request->stopper.get_token(), verdict]() mutable {
                Outcome outcome = Outcome::Failed;
                try {
                    if (check(stop)) outcome = Outcome::Passed;
                } catch (...) {
                    // it has failed
                }
                if (outcome == Outcome::Failed && stop.stop_requested()) outcome = Outcome::Stopped;
                check = nullptr;
                verdict->set_value(outcome);
            });
        if (!started) verdict->set_value(Outcome::Unrun);
        unsettled.add(request);
    }

    // Of a check or of work beside the game: whether it passed, or nothing once it has begun again.
    std::optional<bool> outcomeOf(const std::shared_ptr<RequestTask>& request) {
        using Outcome = RequestTask::Outcome;
        const Outcome outcome = request->verdict.get();
        if (outcome == Outcome::Stopped && !quitting) {
            runCheck(request, request->stage, std::move(request->work));
            return std::nullopt;
        }
        request->work = nullptr;
        if (outcome == Outcome::Unrun) engine.errors().report("no thread for the work beside the game");
        return outcome == Outcome::Passed;
    }

    void stopWork(bool forGood) {
        suspended = true;
        quitting = quitting || forGood;
        for (const auto& request : requests.snapshot()) {
            if (!request->ended()) request->stopper.request_stop();
        }
    }

    void advance(const std::shared_ptr<RequestTask>& request) {
        switch (request->stage) {
            case RequestTask::Stage::Working:
                if (const auto passed = outcomeOf(request)) {
                    HttpResponse response;
                    response.isError = !*passed;
                    reply(*request, response);
                }
                return;
            case RequestTask::Stage::Transferring: return answer(request);
            case RequestTask::Stage::CheckingAnswer: return answerChecked(request);
            case RequestTask::Stage::Saving:
                request->saved.isError = !request->saving.get();
                return reply(*request, request->saved);
        }
    }

    void answer(const std::shared_ptr<RequestTask>& request) {
        HttpResponse response = request->transfer->takeResponse();
        request->transfer.reset();
        if (const auto& download = request->download) {
            const bool accepted = accepts(*download, response);
            if (request->ended()) return;
            if (accepted && download->check) return startCheck(request, std::move(response));
            return store(request, std::move(response), accepted);
        }
        reply(*request, response);
    }

    [[nodiscard]] bool accepts(const Download& download, const HttpResponse& response) const {
        bool accepted = false;
        if (response.succeeded())
            guarded(engine, [&] { accepted = !download.accept || download.accept(response); });
        return accepted;
    }

    void startCheck(const std::shared_ptr<RequestTask>& request, HttpResponse response) {
        auto answer = std::make_shared<HttpResponse>(std::move(response));
        request->checking = answer;
        runCheck(request, RequestTask::Stage::CheckingAnswer,
                 [answer = std::move(answer), check = request->download->check](const std::stop_token& stop) {
                     return check(answer->body, stop);
                 });
    }

    // A check that no thread could run leaves the download failed, with nothing stored.
    void answerChecked(const std::shared_ptr<RequestTask>& request) {
        const std::optional<bool> passed = outcomeOf(request);
        if (!passed) return;
        HttpResponse response = std::move(*std::exchange(request->checking, nullptr));
        store(request, std::move(response), *passed);
    }

    // The answer waits for the file to be on the disk, so that nobody takes a save that fails for a file.
    void store(const std::shared_ptr<RequestTask>& request, HttpResponse response, bool accepted) {
        response.refused = !response.isError && !accepted;
        if (accepted)
            request->saving = engine.files().store(request->download->fileName, std::move(response.body));
        response.body.clear();
        if (!request->saving.valid()) {
            response.isError = true;
            return reply(*request, response);
        }
        request->stage = RequestTask::Stage::Saving;
        request->saved = std::move(response);
        unsettled.add(request);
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
    bool suspended = false;
    bool quitting = false;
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

Request Http::runBeside(Owner& owner, std::function<bool(std::stop_token)> work,
                        std::function<void(bool)> done) {
    return state_->startWork(owner, std::move(work), std::move(done));
}

void Http::setSuspended(bool suspended) {
    if (suspended) return state_->stopWork(false);
    state_->suspended = state_->quitting;
}

void Http::quit() {
    state_->stopWork(true);
}

// Each request moves on by at most one stage a step, and is answered in a later step than its start.
void Http::step() {
    const auto requests = state_->requests.snapshot();
    if (requests.empty()) return;
    Transfer::advanceAll(state_->multi);
    const std::int64_t now = state_->engine.clock().steps();
    for (const auto& request : requests) {
        if (!request->ended() && request->startStep < now && request->ready()) state_->advance(request);
    }
}

void Http::settle(int milliseconds, bool withFiles) {
    const auto requests = std::exchange(state_->unsettled, {}).snapshot();
    if (requests.empty()) return;
    const auto deadline = RealClock::now() + std::chrono::milliseconds(milliseconds);
    const auto transferring = [](const auto& request) {
        return request->stage == RequestTask::Stage::Transferring && !request->ready();
    };
    for (Transfer::advanceAll(state_->multi); std::ranges::any_of(requests, transferring);
         Transfer::advanceAll(state_->multi)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - RealClock::now());
        if (left <= 0ms) return;
        curl_multi_poll(state_->multi, nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
    if (!withFiles) return;
    for (const auto& request : requests) request->waitUntil(deadline);
}

}  // namespace kettle
