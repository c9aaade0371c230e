/*
 * Stands in for the network by queueing requests and answering them in poll() from a table keyed
 * by URL prefix. get() and download() both go through start(), which logs and queues. poll() parts
 * held requests from due ones, then builds each due result with answer() and hands it to its
 * callback. The table is read at delivery, so an answer registered after the request but before
 * the poll still applies.
 */
#include "engine/fake/ScriptedHttp.h"

#include "engine/core/EventLog.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Guard.h"

namespace eng {

namespace {

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void ScriptedHttp::respond(const std::string& prefix, std::string body, long status) {
  // Replaces whatever was set for the same prefix, a scripted failure included; fail() does the
  // same in turn.
  answers_[prefix] = Answer{false, std::move(body), status, {}};
}

void ScriptedHttp::fail(const std::string& prefix, std::string error) {
  answers_[prefix] = Answer{true, {}, 0, std::move(error)};
}

void ScriptedHttp::get(const std::string& url, Done done) {
  start(url, {}, false, std::move(done));
}

void ScriptedHttp::download(const std::string& url, const std::string& path, Done done) {
  start(url, path, true, std::move(done));
}

void ScriptedHttp::start(const std::string& url, const std::string& path, bool toFile, Done done) {
  log_.event("http", url);
  requested_.push_back(url);
  pending_.push_back({url, path, toFile, std::move(done)});
}

bool ScriptedHttp::isHeld(const std::string& url) const {
  for (const auto& prefix : held_)
    if (startsWith(url, prefix)) return true;
  return false;
}

HttpResult ScriptedHttp::answer(const Pending& p) const {
  const Answer* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [prefix, a] : answers_) {
    // With answers for "ab" and "abc", the URL "abcd" gets the one for "abc".
    if (startsWith(p.url, prefix) && (!best || prefix.size() >= bestLength))
      best = &a, bestLength = prefix.size();
  }
  HttpResult r;
  if (!best) {
    r.error = "no scripted answer";
    return r;
  }
  if (best->failed) {
    r.error = best->error;
    return r;
  }
  r.status = best->status;
  if (r.status < 200 || r.status > 299) {
    r.error = "status " + std::to_string(r.status);
    return r;
  }
  if (p.toFile) {
    // Same promise as the real download: the target changes only when the whole body is written.
    std::string why;
    if (!writeWholeFile(p.path, best->body, &why)) {
      r.error = "cannot write " + p.path + ": " + why;
      return r;
    }
  } else {
    r.body = best->body;
  }
  r.ok = true;
  return r;
}

void ScriptedHttp::poll() {
  // Only what was asked before this poll is answered now; callbacks may add to pending_.
  std::vector<Pending> due;
  std::vector<Pending> kept;
  // Both lists keep the order of the requests, so a released request goes out ahead of later ones
  // still waiting.
  for (auto& p : pending_) (isHeld(p.url) ? kept : due).push_back(std::move(p));
  pending_ = std::move(kept);
  inDelivery_ = due.size();
  for (size_t i = 0; i < due.size(); ++i) {
    // Lowered before the callback runs, so outstanding() called inside it no longer counts the
    // request being delivered: with three due, the first callback sees two plus whatever is in
    // pending_.
    --inDelivery_;
    HttpResult r = answer(due[i]);
    if (!r.ok) log_.log("http " + due[i].url + " failed: " + r.error);
    Done done = std::move(due[i].done);
    if (done) guarded(log_, "http callback", [&] { done(r); });
  }
}

}  // namespace eng
