#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kettle::test {

// Stands in for the studio's servers: a real one on loopback, with a certificate of its own. A path without a
// route answers 404.
class StudioServer {
public:
    enum class Scheme { Https, Http };

    struct Request {
        std::string path;
        std::string target;  // the path and the query, as sent
        std::map<std::string, std::string> query;
    };

    struct Reply {
        enum class Fault { None, CutOff, Silent };

        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::map<std::string, std::string> headers;
        Fault fault = Fault::None;
    };

    explicit StudioServer(Scheme scheme = Scheme::Https);
    ~StudioServer();

    // "127.0.0.1:port"
    [[nodiscard]] std::string host() const;
    [[nodiscard]] std::string url(std::string_view path) const;
    [[nodiscard]] std::string certificateFile() const;

    // Each replaces the path's route.
    void on(const std::string& path, Reply reply);
    // The handler runs on the server's thread, one call at a time.
    void handle(const std::string& path, std::function<Reply(const Request&)> handler);
    void onJson(const std::string& path, std::string body) { on(path, {.body = std::move(body)}); }
    void onPicture(const std::string& path, std::string png) {
        on(path, {.body = std::move(png), .contentType = "image/png"});
    }

    // In the order of their arrival; only those for one path, when it is given.
    [[nodiscard]] std::vector<Request> requests(std::string_view path = "") const;
    void forgetRequests();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kettle::test
