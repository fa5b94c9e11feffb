#include "support/studio_server.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "desktop/folders.h"

namespace kettle::test {
namespace {

// Holds an OpenSSL object together with the function that frees it, which has to be given on
// construction.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Valid from a day ago until a day ahead. The issuer is the certificate's own subject, so a client
// accepts it only when told to trust this very certificate.
Owned<X509> selfSigned(EVP_PKEY* key) {
    constexpr long kDay = 86400;
    Owned<X509> certificate(X509_new(), X509_free);
    X509* cert = certificate.get();
    X509_set_version(cert, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(cert), kDay);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("studio"), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    // Clients that connect to an IP address look for it among the alternative names, not in the
    // common name. The certificate takes a copy of the extension, so this one is freed here.
    const Owned<X509_EXTENSION> address(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"), X509_EXTENSION_free);
    X509_add_ext(cert, address.get(), -1);
    // Comes last, as the signature covers all that is set above.
    X509_sign(cert, key, EVP_sha256());
    return certificate;
}

}  // namespace

struct StudioServer::State {
    // The route's handler runs with the mutex held, so it must not call on(), handle(), requests()
    // or forgetRequests() of the same server: the mutex is not recursive and the call would never
    // return.
    void serve(const httplib::Request& in, httplib::Response& out) {
        const Request request{in.path, in.target, {in.params.begin(), in.params.end()}};
        std::unique_lock lock(mutex);
        // Recorded before the route is looked up, so requests answered with 404 or left in silence
        // count too.
        requests.push_back(request);
        const auto route = routes.find(in.path);
        const Reply reply =
            route == routes.end() ? Reply{.status = 404, .body = "not found"} : route->second(request);
        // Waiting gives up the mutex, so other requests are still served meanwhile.
        if (reply.fault == Reply::Fault::Silent) closing.wait(lock, [this] { return closed; });

        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.set_header(name, value);
        if (reply.fault != Reply::Fault::CutOff) {
            out.set_content(reply.body, reply.contentType);
            return;
        }
        // Announces the full length but sends half: of 100 bytes the client gets 50, then the
        // connection ends. The provider runs after serve() has returned, hence its own copy of the
        // body.
        out.set_content_provider(reply.body.size(), reply.contentType,
                                 [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     sink.write(body.data(), body.size() / 2);
                                     return false;
                                 });
    }

    Scheme scheme{};
    desktop::TemporaryFolder folder;
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable closing;
    bool closed = false;
    std::map<std::string, std::function<Reply(const Request&)>> routes;
    std::vector<Request> requests;
};

StudioServer::StudioServer(Scheme scheme) : state_(std::make_unique<State>()) {
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Owned<X509> certificate = selfSigned(key.get());
    const Owned<BIO> file(BIO_new_file(certificateFile().c_str(), "w"), BIO_free_all);
    PEM_write_bio_X509(file.get(), certificate.get());

    State& state = *state_;
    state.scheme = scheme;
    state.server = scheme == Scheme::Https
                       ? std::make_unique<httplib::SSLServer>(certificate.get(), key.get())
                       : std::make_unique<httplib::Server>();
    // An idle connection would hold up the server's end.
    state.server->set_keep_alive_max_count(1);
    state.server->set_tcp_nodelay(true);
    state.server->Get(".*",
                      [&state](const httplib::Request& in, httplib::Response& out) { state.serve(in, out); });
    // The system picks a free port, which is known from here on, before the thread starts.
    state.port = state.server->bind_to_any_port("127.0.0.1");
    if (state.port <= 0) throw std::runtime_error("cannot listen on loopback");
    // The loop below holds the constructor until the server runs, so that a request can be made at
    // once and the destructor's stop() finds a running server.
    state.thread = std::thread([&state] { state.server->listen_after_bind(); });
    while (!state.server->is_running()) std::this_thread::yield();
}

// The order matters: a silent request sits in a server thread until `closed` is set, and join()
// would wait for it for ever. Setting the flag under the mutex keeps a request from missing the
// wake-up between its check and its wait.
StudioServer::~StudioServer() {
    {
        const std::scoped_lock lock(state_->mutex);
        state_->closed = true;
    }
    state_->closing.notify_all();
    state_->server->stop();
    state_->thread.join();
}

std::string StudioServer::host() const {
    return "127.0.0.1:" + std::to_string(state_->port);
}

std::string StudioServer::url(std::string_view path) const {
    return (state_->scheme == Scheme::Https ? "https://" : "http://") + host() + std::string(path);
}

std::string StudioServer::certificateFile() const {
    return state_->folder.path() + "/studio.pem";
}

void StudioServer::on(const std::string& path, Reply reply) {
    handle(path, [reply = std::move(reply)](const Request& /*request*/) { return reply; });
}

void StudioServer::handle(const std::string& path, std::function<Reply(const Request&)> handler) {
    const std::scoped_lock lock(state_->mutex);
    state_->routes[path] = std::move(handler);
}

// Returns a copy, which later requests don't change. The path is compared without the query, so
// "/a" also finds "/a?x=1".
std::vector<StudioServer::Request> StudioServer::requests(std::string_view path) const {
    const std::scoped_lock lock(state_->mutex);
    std::vector<Request> found = state_->requests;
    std::erase_if(found, [path](const Request& request) { return !path.empty() && request.path != path; });
    return found;
}

void StudioServer::forgetRequests() {
    const std::scoped_lock lock(state_->mutex);
    state_->requests.clear();
}

}  // namespace kettle::test
