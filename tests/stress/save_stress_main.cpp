// Flushes a growing record into one save slot, over and over, so that a test
// can kill it at any moment and then check that the slot still holds a
// complete record.
//
//   save-stress          writes until killed; prints "flushed" once the
//                        first flush is on disk
//   save-stress --check  exits 0 only when the slot holds a complete record
//                        that the writer made
#include <cstdio>
#include <string>

#include "flixel/util/FlxSave.h"
#include "runtime/Array.h"
#include "runtime/Numbers.h"
#include "runtime/Registry.h"

namespace {

using runtime::Dynamic;

int32_t checksum(int32_t round, const runtime::Array& items, const std::string& text) {
  int32_t sum = runtime::num::mul(round, 31);
  for (const Dynamic& item : items.items) sum = runtime::num::add(runtime::num::mul(sum, 7), item.asInt());
  return runtime::num::add(sum, static_cast<int32_t>(text.size()));
}

int32_t itemAt(int32_t round, int32_t i) { return (i * 7919 + round) % 100003; }

// Round r holds 1 + r % 3000 items and a text of r % 700 characters.
void fill(runtime::Anon& data, int32_t round) {
  auto items = runtime::makeArray();
  int32_t count = 1 + round % 3000;
  for (int32_t i = 0; i < count; ++i) items->items.emplace_back(itemAt(round, i));
  std::string text(static_cast<size_t>(round % 700), static_cast<char>('a' + round % 26));
  data.set("round", Dynamic(round));
  data.set("items", Dynamic(items));
  data.set("text", Dynamic(text));
  data.set("check", Dynamic(checksum(round, *items, text)));
}

bool complete(const runtime::Anon& data) {
  int32_t round = data.get("round").asInt();
  runtime::Array* items = data.get("items").asArray();
  Dynamic text = data.get("text");
  if (round < 1 || !items || !text.isString()) return false;
  if (items->get_length() != 1 + round % 3000 || text.stringRef().size() != static_cast<size_t>(round % 700))
    return false;
  for (int32_t i = 0; i < items->get_length(); ++i)
    if (items->items[static_cast<size_t>(i)].asInt() != itemAt(round, i)) return false;
  return data.get("check").asInt() == checksum(round, *items, text.stringRef());
}

}  // namespace

int main(int argc, char** argv) {
  runtime::Registry::registerAll();
  bool check = argc > 1 && std::string(argv[1]) == "--check";
  auto save = runtime::make<flixel::util::FlxSave>();
  if (!save->bind("stress")) {
    std::fprintf(stderr, "save-stress: the slot does not load\n");
    return 1;
  }
  if (check) return complete(*save->data) ? 0 : 1;

  int32_t round = save->data->get("round").asInt();
  for (bool first = true;; first = false) {
    fill(*save->data, ++round);
    if (!save->flush()) return 2;
    if (first) {
      std::puts("flushed");
      std::fflush(stdout);
    }
  }
}
