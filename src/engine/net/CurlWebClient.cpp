/*
 * Runs web requests over one curl multi handle without blocking the caller. Start checks the
 * scheme, fills a Transfer and hands it to curl. Pump drives the transfers, during which KeepBody
 * collects the replies, then turns each finished one into a WebReply and calls its callback. A
 * request that cannot start is parked in refused, so its callback also comes from Pump and not
 * from inside Start.
 */
#include "engine/net/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <mutex>

namespace engine {
namespace {

// Everything one request needs until it is answered. Curl holds raw pointers to this object and to
// its error buffer, so it must not be copied or change address; the map therefore owns it through
// a unique_ptr.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    WebClient::Done done;
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    std::array<char, CURL_ERROR_SIZE> error{};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Checked before appending, so the body never grows past the cap. A reply of exactly the cap
    // passes: with a cap of 10 and 6 bytes kept, 4 more are accepted and 5 are refused.
    if (transfer.body.size() + length > transfer.cap) {
        // Anything other than `length` makes curl stop the transfer with a write error.
        transfer.overCap = true;
        return 0;
    }
    transfer.body.append(data, length);
    return length;
}

bool SpokenScheme(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.starts_with("http://") || head.starts_with("https://");
}

std::string TooLarge(std::size_t cap) {
    return "reply larger than " + std::to_string(cap) + " bytes";
}

std::string CurlError(CURLcode code, const Transfer& transfer) {
    std::string text = curl_easy_strerror(code);
    const std::string detail = transfer.error.data();
    // The buffer starts zeroed, so it reads as empty when curl wrote no detail; a detail equal to
    // the general text is not repeated.
    if (!detail.empty() && detail != text) text += ": " + detail;
    return text;
}

WebReply ReplyOf(CURLcode code, Transfer& transfer) {
    // The cap can be hit in two ways: KeepBody counts too many bytes, or curl itself sees that the
    // size exceeds the limit. This test comes first, as the KeepBody case would otherwise be
    // reported as a plain write error.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) return WebReply{0, {}, TooLarge(transfer.cap)};
    if (code != CURLE_OK) return WebReply{0, {}, CurlError(code, transfer)};
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    WebReply reply{status, std::move(transfer.body), {}};
    // A status outside 200 to 299 sets the error but keeps status and body, so the caller can
    // still read them. Redirects such as 302 end up here because they are not followed.
    if (status < 200 || status >= 300) reply.error = "HTTP status " + std::to_string(status);
    return reply;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct CurlWebClient::Impl {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    // Requests refused before they started; answered on the next pump like any other.
    std::vector<std::pair<Done, WebReply>> refused;

    bool Configure(Transfer& t, const WebRequest& request);
};

bool CurlWebClient::Impl::Configure(Transfer& t, const WebRequest& request) {
    CURL* e = t.easy;
    // Curl takes 0 as "no time-out of my own", so zero and negative values are raised to 1 ms.
    const long timeoutMs = std::max<long>(1, static_cast<long>(request.timeout.count()));
    bool ok = curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // Keeps curl from using signals for time-outs, which does not mix with a program that runs
    // other threads.
    ok &= curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap)) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, KeepBody) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error.data()) == CURLE_OK;
    if (request.method == WebRequest::Method::Post) {
        // The size must be set before the body: curl then copies that many bytes, zero bytes
        // included, instead of stopping at the first zero. It has to be a copy because the request
        // is gone once Start returns.
        ok &= curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                               static_cast<curl_off_t>(request.body.size())) == CURLE_OK;
        ok &= curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str()) == CURLE_OK;
    }
    // Without an empty "Expect:" curl waits up to a second for a "100 Continue" on larger bodies.
    t.headers = curl_slist_append(t.headers, "Expect:");
    for (const auto& [name, value] : request.headers)
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    ok &= curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK;
    return ok && t.headers;
}

CurlWebClient::CurlWebClient() : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
    // Curl wants each easy handle detached from the multi handle before it is cleaned up, and the
    // multi handle cleaned up last. Clearing the map in between frees the easy handles.
    for (auto& [easy, transfer] : impl_->running)
        curl_multi_remove_handle(impl_->multi, easy);
    impl_->running.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void CurlWebClient::Start(WebRequest request, Done done) {
    auto refuse = [&](std::string why) {
        impl_->refused.emplace_back(std::move(done), WebReply{0, {}, std::move(why)});
    };
    if (!SpokenScheme(request.url)) return refuse("only http and https are spoken: " + request.url);
    auto transfer = std::make_unique<Transfer>();
    transfer->cap = request.maxReplyBytes;
    transfer->easy = curl_easy_init();
    if (!impl_->multi || !transfer->easy) return refuse("the web client could not start a request");
    if (!impl_->Configure(*transfer, request))
        return refuse("the web client could not set up " + request.url);
    if (curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK)
        return refuse("the web client could not start " + request.url);
    // Moved only now, since refuse needs the callback on every earlier exit.
    transfer->done = std::move(done);
    CURL* key = transfer->easy;
    impl_->running.emplace(key, std::move(transfer));
}

void CurlWebClient::Pump() {
    // The list is swapped out before the loop because a callback may call Start and add a new
    // refusal; that one waits for the next pump.
    auto refused = std::exchange(impl_->refused, {});
    for (auto& [done, reply] : refused)
        done(std::move(reply));
    if (impl_->running.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(impl_->multi, &stillRunning);
    // Take the finished transfers out first: their callbacks may start new requests.
    std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = impl_->running.find(message->easy_handle);
        if (found == impl_->running.end()) continue;
        // Copied before the handle is removed, because the message is no longer valid after that.
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(impl_->multi, found->first);
        finished.emplace_back(std::move(found->second), code);
        impl_->running.erase(found);
    }
    for (auto& [transfer, code] : finished) {
        WebReply reply = ReplyOf(code, *transfer);
        // The callback is taken out so that the transfer and its curl handle can be freed before
        // it runs. By then the request has left the map, so Running() no longer counts it.
        Done done = std::move(transfer->done);
        transfer.reset();
        done(std::move(reply));
    }
}

std::size_t CurlWebClient::Running() const {
    return impl_->running.size() + impl_->refused.size();
}

} // namespace engine
