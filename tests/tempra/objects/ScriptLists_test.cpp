// A script's list is the object's list: over the engine's and the game's
// list fields, what a script does to `o.field` (push, remove, insert, index
// writes, reverse, sort) the C++ object has, what C++ does to it the script
// sees, and a value of the wrong type is a script error that changes
// nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/FlxSoundGroup.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Registry.h"
#include "tempra/objects/AlphaCharacter.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/ObjectsFixture.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"

namespace objects_test {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// One list field: the object, the field's name, a value scripts put in it,
// a value of the wrong type, and the C++ list read and pushed to directly.
struct ListField {
  // Used for the failure trace; listField gives it the same text as `field`.
  std::string name;
  Dynamic object;
  std::string field;
  Dynamic item;
  Dynamic wrong;
  // Returns a fresh copy converted to Dynamic, so a result kept by a test is a snapshot that later
  // script changes do not touch.
  std::function<std::vector<Dynamic>()> read;
  std::function<void(const Dynamic&)> push;
  std::function<void()> restore = [] {};
};

// C is the class that declares the member and O the type of the object given, so a list inherited
// from a base works as well. The closures keep a raw pointer to the object, which must outlive the
// ListField's use.
template <class O, class C, class T>
ListField listField(std::string field, O* object, std::vector<T> C::*member, Dynamic item, Dynamic wrong) {
  C* owner = object;
  // A copy taken before any test code runs; restore writes it back whole.
  std::vector<T> before = owner->*member;
  return {field,
          Dynamic(static_cast<runtime::Object*>(object)),
          field,
          std::move(item),
          std::move(wrong),
          [owner, member] {
            std::vector<Dynamic> out;
            for (const T& x : owner->*member) out.push_back(runtime::toDynamic(x));
            return out;
          },
          [owner, member](const Dynamic& v) { (owner->*member).push_back(runtime::fromDynamic<T>(v)); },
          [owner, member, before] { owner->*member = before; }};
}

class ScriptListsTest : public ObjectsTest {
 protected:
  // Runs a script in which LIST stands for the field, so LIST.push(item) becomes
  // o.members.push(item). The replacement loop ends because no field name contains LIST in
  // capitals; `list` does not match. Each call has a new interpreter, so what lasts from one call
  // to the next lasts in the object itself.
  Dynamic run(const ListField& f, std::string code) {
    for (size_t at; (at = code.find("LIST")) != std::string::npos;) code.replace(at, 4, "o." + f.field);
    auto interp = make<tesmara::hscript::Interp>();
    interp->variables->entries["o"] = f.object;
    interp->variables->entries["item"] = f.item;
    for (const char* name : {"Std", "Array"})
      interp->variables->entries[name] = Dynamic(runtime::Registry::findClass(name));
    return interp->execute(make<tesmara::hscript::Parser>()->parseString(code, Dynamic("lists")));
  }

  // The objects are kept in members so that they outlive this call. An item must not be in its
  // list beforehand, because the tests find it again by value with remove and indexOf.
  std::vector<ListField> fields() {
    group = make<flixel::group::FlxTypedGroup>(0);
    group->add(make<flixel::FlxBasic>().get());
    group->add(make<flixel::FlxBasic>().get());
    sounds = make<flixel::sound::FlxSoundGroup>(1.0);
    sounds->add(make<flixel::sound::FlxSound>().get());
    sounds->add(make<flixel::sound::FlxSound>().get());
    text = make<tempra::objects::Alphabet>(0, 0, "ab");
    letter = make<tempra::objects::Alphabet>(0, 0, "c");
    std::vector<ListField> out;
    out.push_back(listField("members", group.get(), &flixel::group::FlxTypedGroup::members,
                            Dynamic(make<flixel::FlxBasic>()), Dynamic("sprite")));
    // The wrong value here is an engine object of an unrelated class, so telling objects from
    // plain values is not enough to reject it.
    out.push_back(listField("sounds", sounds.get(), &flixel::sound::FlxSoundGroup::sounds,
                            Dynamic(make<flixel::sound::FlxSound>()), Dynamic(group)));
    // The camera and sound front ends belong to the running game, unlike the objects made above,
    // so changes to their lists reach beyond this test's own objects.
    out.push_back(listField("list", flixel::FlxG::cameras.get(),
                            &flixel::system::frontEnds::CameraFrontEnd::list,
                            Dynamic(make<flixel::FlxCamera>()), Dynamic(3)));
    out.push_back(listField("volumeUpKeys", flixel::FlxG::sound.get(),
                            &flixel::system::frontEnds::SoundFrontEnd::volumeUpKeys, Dynamic(999),
                            Dynamic("PLUS")));
    // The item comes from a second text, so it is not yet among the letters of the first. The
    // wrong value is of the letters' distant base class, which must be refused too.
    out.push_back(listField("lettersArray", text.get(), &tempra::objects::Alphabet::lettersArray,
                            Dynamic(letter->lettersArray.at(0)), Dynamic(make<flixel::FlxBasic>())));
    return out;
  }

  Ref<flixel::group::FlxTypedGroup> group;
  Ref<flixel::sound::FlxSoundGroup> sounds;
  Ref<tempra::objects::Alphabet> text, letter;
};

TEST_F(ScriptListsTest, WhatAScriptDoesToAListTheObjectHas) {
  for (const ListField& f : fields()) {
    SCOPED_TRACE(f.name);
    const std::vector<Dynamic> start = f.read();
    ASSERT_FALSE(start.empty());
    const auto n = static_cast<int32_t>(start.size());

    // push returns the new length, as a script expects.
    EXPECT_EQ(run(f, "LIST.push(item);"), Dynamic(n + 1));
    ASSERT_EQ(f.read().size(), start.size() + 1);
    EXPECT_EQ(f.read().back(), f.item);

    EXPECT_TRUE(run(f, "LIST.remove(item);").isTrue());
    EXPECT_EQ(f.read(), start);

    run(f, "LIST.insert(0, item);");
    EXPECT_EQ(f.read().front(), f.item);
    run(f, "LIST.shift();");

    // Writing at the index equal to the length appends.
    run(f, "LIST[LIST.length] = item;");
    EXPECT_EQ(f.read().back(), f.item);
    // With a start of [a, b] the list is now [a, b, item]. The write makes it [item, b, item] and
    // pop leaves [item, b], the old size with `a` gone.
    run(f, "LIST[0] = LIST[LIST.length - 1]; LIST.pop();");
    EXPECT_EQ(f.read().front(), f.item);
    EXPECT_EQ(f.read().size(), start.size());

    std::vector<Dynamic> before = f.read();
    run(f, "LIST.reverse();");
    EXPECT_EQ(f.read(), std::vector<Dynamic>(before.rbegin(), before.rend()));

    // The comparison ranks the item as 0 and other values as 1, so [b, item, item] sorts to [item,
    // item, b].
    run(f, "LIST.push(item); LIST.sort(function(a, b) return (a == item ? 0 : 1) - (b == item ? 0 : 1));");
    EXPECT_EQ(f.read().front(), f.item);
    run(f, "LIST.remove(item);");
    // The first element was overwritten above, so removing the item cannot bring the start back.
    f.restore();
  }
}

TEST_F(ScriptListsTest, WhatCppDoesToAListAScriptSees) {
  for (const ListField& f : fields()) {
    SCOPED_TRACE(f.name);
    f.push(f.item);
    const auto n = static_cast<int32_t>(f.read().size());
    EXPECT_EQ(run(f, "LIST.length;"), Dynamic(n));
    EXPECT_TRUE(run(f, "LIST[LIST.length - 1] == item;").isTrue());
    EXPECT_EQ(run(f, "var seen = 0; for (x in LIST) if (x == item) seen++; seen;"), Dynamic(1));
    EXPECT_TRUE(run(f, "Std.isOfType(LIST, Array) && LIST.indexOf(item) == LIST.length - 1;").isTrue());
    // A list a script holds while C++ empties it reads as empty.
    auto interp = make<tesmara::hscript::Interp>();
    interp->variables->entries["o"] = f.object;
    // `held` stays in this interpreter's variables, so the second script below must run in the
    // same one.
    interp->execute(
        make<tesmara::hscript::Parser>()->parseString("held = o." + f.field + ";", Dynamic("lists")));
    const std::vector<Dynamic> all = f.read();
    f.restore();
    // The restore took the pushed item away, so the held list must report n - 1 both as its length
    // and when iterated. Reading well past the end gives null and no error. For a list of two, n
    // is 3, the index is 8 and the result is [2,2,null].
    std::string code =
        "var n = 0; for (x in held) n++; [held.length, n, held[" + std::to_string(n + 5) + "]];";
    EXPECT_EQ(
        interp->execute(make<tesmara::hscript::Parser>()->parseString(code, Dynamic("lists"))).toString(),
        "[" + std::to_string(n - 1) + "," + std::to_string(n - 1) + ",null]");
  }
}

TEST_F(ScriptListsTest, AValueOfTheWrongTypeIsAScriptErrorAndChangesNothing) {
  for (const ListField& f : fields()) {
    SCOPED_TRACE(f.name);
    const std::vector<Dynamic> start = f.read();
    auto interp = make<tesmara::hscript::Interp>();
    interp->variables->entries["o"] = f.object;
    interp->variables->entries["wrong"] = f.wrong;
    // The source already has the `o.` in front, so just the field name goes in. Pushing, writing
    // an index and inserting are separate ways in, and each has to check the type.
    for (const char* code : {"o.LIST.push(wrong);", "o.LIST[0] = wrong;", "o.LIST.insert(1, wrong);"}) {
      std::string source = code;
      source.replace(source.find("LIST"), 4, f.field);
      EXPECT_THROW(interp->execute(make<tesmara::hscript::Parser>()->parseString(source, Dynamic("lists"))),
                   runtime::Error)
          << source;
      // Compared after each attempt, so the value must be refused before the list grows or shifts.
      // This is also why no restore is needed here.
      EXPECT_EQ(f.read(), start) << source;
    }
  }
}

}  // namespace
}  // namespace objects_test
