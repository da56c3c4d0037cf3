#pragma once
// A value that an asynchronous asset load delivers later: it completes with
// a value or fails with an error, once, and reports progress meanwhile.
// Listeners added after the outcome run at once.

#include <functional>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel::system::frontEnds {

class AssetFuture : public runtime::Object {
  RUNTIME_OBJECT(AssetFuture)
 public:
  using ValueListener = std::function<void(const runtime::Dynamic&)>;
  using ProgressListener = std::function<void(int64_t loaded, int64_t total)>;

  bool isComplete() const { return state_ == State::Complete; }
  bool isError() const { return state_ == State::Failed; }
  bool isPending() const { return state_ == State::Pending; }
  const runtime::Dynamic& value() const { return value_; }
  const runtime::Dynamic& error() const { return error_; }

  AssetFuture* onComplete(ValueListener listener);
  AssetFuture* onError(ValueListener listener);
  AssetFuture* onProgress(ProgressListener listener);

  // The promise side; a settled future ignores later outcomes.
  void complete(const runtime::Dynamic& value);
  void fail(const runtime::Dynamic& error);
  void progress(int64_t loaded, int64_t total);

  static runtime::Ref<AssetFuture> completed(const runtime::Dynamic& value);
  static runtime::Ref<AssetFuture> failed(const runtime::Dynamic& error);

 private:
  enum class State { Pending, Complete, Failed };
  State state_ = State::Pending;
  runtime::Dynamic value_;
  runtime::Dynamic error_;
  std::vector<ValueListener> onComplete_;
  std::vector<ValueListener> onError_;
  std::vector<ProgressListener> onProgress_;
};

}  // namespace flixel::system::frontEnds
