// Values nested far deeper than the native stack could follow: letting go
// of them, and writing them, must end without a crash.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "runtime/Registry.h"
#include "runtime/Serializer.h"

namespace {

using runtime::Dynamic;
using runtime::make;

// Far beyond the 512 levels the serializer accepts, and enough that a release using a native call
// for each level would exhaust a usual stack.
constexpr int kDepth = 200000;

// The registry hands back the same enumeration on each call, so the constructor is added only
// while the list is empty; otherwise each of the many wraps would add another one. Wrap gets index
// 0 and takes one argument.
const runtime::EnumInfo* wrapEnum() {
  runtime::EnumInfo* e = runtime::Registry::defineEnum("test.deep.Wrap");
  if (e->constructors().empty()) e->addConstructor(runtime::Symbol("Wrap"), 1);
  return e;
}

struct Kind {
  const char* name;
  std::function<Dynamic(Dynamic)> wrap;
};

// Each wrap returns a new container holding the inner value one level down. The object map nests
// through its key instead of its value, so releasing keys is covered too. Tests below pick
// kinds[0] and kinds[1] by position, so reordering the table changes what they check.
const Kind kinds[] = {
    {"array", [](Dynamic inner) { return Dynamic(runtime::makeArray({std::move(inner)})); }},
    {"record",
     [](Dynamic inner) {
       return Dynamic(runtime::makeAnon({{runtime::Symbol("next"), std::move(inner)}}));
     }},
    {"string map",
     [](Dynamic inner) {
       auto m = make<runtime::StringMap>();
       m->set(Dynamic("k"), std::move(inner));
       return Dynamic(m);
     }},
    {"int map",
     [](Dynamic inner) {
       auto m = make<runtime::IntMap>();
       m->set(Dynamic(1), std::move(inner));
       return Dynamic(m);
     }},
    {"object map key",
     [](Dynamic inner) {
       auto m = make<runtime::ObjectMap>();
       m->set(inner, Dynamic(1));
       return Dynamic(m);
     }},
    {"enumeration value",
     [](Dynamic inner) { return Dynamic(wrapEnum()->createByIndex(0, runtime::Args(&inner, 1))); }},
};

// The innermost value is an empty array, so the result is depth + 1 containers deep. Moving v into
// each wrap avoids leaving a second reference to the inner levels.
Dynamic nested(const Kind& kind, int depth) {
  Dynamic v = Dynamic(runtime::makeArray());
  for (int i = 0; i < depth; ++i) v = kind.wrap(std::move(v));
  return v;
}

TEST(DeepValues, LettingGoOfAValueNestedDeepEndsWithoutACrash) {
  for (const Kind& kind : kinds) {
    Dynamic v = nested(kind, kDepth);
    // Drops the only reference to the outermost container, so the whole chain is released at this
    // statement. Reaching the next line is the check itself.
    v = Dynamic();
    SUCCEED() << kind.name;
  }
}

TEST(DeepValues, MixedNestingIsReleasedToo) {
  Dynamic v;
  // The index cycles through the table, so neighbouring levels are of different kinds and a
  // release must pass from one kind to the next. v goes out of scope at the end of the test, which
  // is where the chain is freed.
  for (int i = 0; i < kDepth; ++i) v = kinds[i % std::size(kinds)].wrap(std::move(v));
}

TEST(DeepValues, WritersRefuseDeepValuesWithTheirMessages) {
  for (const Kind& kind : kinds) {
    Dynamic v = nested(kind, kDepth);
    try {
      runtime::Serializer::run(v);
      ADD_FAILURE() << kind.name << " was serialised";
    } catch (const runtime::Error& e) {
      EXPECT_STREQ(e.what(), "Cannot serialize data nested deeper than 512 levels") << kind.name;
    }
    // Turning the value into text must also come back for a depth the serializer refuses; only a
    // non-empty result is asked for, not its wording.
    EXPECT_FALSE(v.toString().empty()) << kind.name;
  }
  EXPECT_THROW(runtime::json::stringify(nested(kinds[0], kDepth)), runtime::Error);
  // 500 wraps around the innermost array make 501 levels, just under the limit of 512, so this
  // must still be written.
  EXPECT_NO_THROW(runtime::Serializer::run(nested(kinds[0], 500)));
}

TEST(DeepValues, ReleaseInsideAReleaseStillFreesEverything) {
  // An outer value whose release frees a deep one, and a sibling after it.
  runtime::WeakRef<runtime::Object> deepest, sibling;
  {
    Dynamic leaf(runtime::makeArray());
    deepest = runtime::WeakRef<runtime::Object>(leaf.asObject());
    Dynamic v = leaf;
    // Clearing leaf leaves v as the only strong holder of the innermost array. The loop then moves
    // v into each new record, so that array lives exactly as long as the chain around it.
    leaf = Dynamic();
    for (int i = 0; i < 1000; ++i) v = kinds[1].wrap(std::move(v));
    auto s = runtime::makeArray();
    sibling = runtime::WeakRef<runtime::Object>(s.get());
    Dynamic outer(runtime::makeArray({v, Dynamic(s)}));
  }
  EXPECT_FALSE(deepest);
  EXPECT_FALSE(sibling);
}

}  // namespace
