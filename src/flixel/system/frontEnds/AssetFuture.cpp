/*
 * Moves a load's outcome once from pending to complete or failed: listeners queue only while it is
 * pending, and settling calls those for that outcome and drops the others.
 */
#include "flixel/system/frontEnds/AssetFuture.h"

#include "runtime/Bind.h"

namespace flixel::system::frontEnds {

// On a future that has already failed the listener is neither called nor kept, so a caller that
// must react to both outcomes also registers with onError.
AssetFuture* AssetFuture::onComplete(ValueListener listener) {
  if (state_ == State::Complete)
    listener(value_);
  else if (state_ == State::Pending)
    onComplete_.push_back(std::move(listener));
  return this;
}

AssetFuture* AssetFuture::onError(ValueListener listener) {
  if (state_ == State::Failed)
    listener(error_);
  else if (state_ == State::Pending)
    onError_.push_back(std::move(listener));
  return this;
}

AssetFuture* AssetFuture::onProgress(ProgressListener listener) {
  if (state_ == State::Pending) onProgress_.push_back(std::move(listener));
  return this;
}

void AssetFuture::complete(const runtime::Dynamic& value) {
  if (state_ != State::Pending) return;
  state_ = State::Complete;
  value_ = value;
  // The state is set and the list moved out before the calls, so a listener that adds another one
  // here has it run at once, and the vector being walked stays unchanged.
  auto listeners = std::move(onComplete_);
  onError_.clear();
  onProgress_.clear();
  for (auto& l : listeners) l(value_);
}

void AssetFuture::fail(const runtime::Dynamic& error) {
  if (state_ != State::Pending) return;
  state_ = State::Failed;
  error_ = error;
  auto listeners = std::move(onError_);
  onComplete_.clear();
  onProgress_.clear();
  for (auto& l : listeners) l(error_);
}

void AssetFuture::progress(int64_t loaded, int64_t total) {
  if (state_ != State::Pending) return;
  // A copy, not a move, because the same listeners serve the next report. It also keeps the loop
  // valid when a listener settles the future, which clears onProgress_.
  auto listeners = onProgress_;
  for (auto& l : listeners) l(loaded, total);
}

runtime::Ref<AssetFuture> AssetFuture::completed(const runtime::Dynamic& value) {
  auto f = runtime::make<AssetFuture>();
  f->complete(value);
  return f;
}

runtime::Ref<AssetFuture> AssetFuture::failed(const runtime::Dynamic& error) {
  auto f = runtime::make<AssetFuture>();
  f->fail(error);
  return f;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<AssetFuture>("flixel.system.frontEnds.AssetFuture")
      .method("get_isComplete", &AssetFuture::isComplete)
      .method("get_isError", &AssetFuture::isError)
      .method("get_value", &AssetFuture::value)
      .method("get_error", &AssetFuture::error);
}

}  // namespace flixel::system::frontEnds
