/*
 * Kills the members of the layer's shared selection and, on request, takes them out of the group
 * tree of the current state. Both the key check in update and a direct activation end in
 * doDeletion, which passes the selection to findAndDelete and then clears it.
 */
#include "flixel/system/debug/interaction/tools/Eraser.h"

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::interaction::tools {

using runtime::Ref;

Tool* Eraser::init(Interaction* layer) {
  Tool::init(layer);
  _name = "Eraser";
  return this;
}

void Eraser::update() {
  Interaction* layer = brain();
  if (layer && layer->keyJustPressed(kDelete)) doDeletion(layer->keyPressed(kShift));
}

void Eraser::activate() {
  Interaction* layer = brain();
  if (!layer) return;
  doDeletion(layer->keyPressed(kShift));
  // Activation is a one-shot action, so the tool gives up the active place at once.
  layer->setActiveTool(nullptr);
}

void Eraser::doDeletion(bool remove) {
  Interaction* layer = brain();
  if (!layer || !layer->selectedItems) return;
  Ref<group::FlxTypedGroup> selection = layer->selectedItems;
  findAndDelete(selection.get(), remove);
  layer->clearSelection();
}

void Eraser::findAndDelete(group::FlxTypedGroup* group, bool remove) {
  if (!group) return;
  // Iterates over a copy that holds references, so a kill or removal that alters the group can
  // neither upset the loop nor free a member in use. Groups in the list are passed over.
  for (const Ref<FlxBasic>& member : std::vector<Ref<FlxBasic>>(group->members)) {
    if (!member || dynamic_cast<group::FlxTypedGroup*>(member.get())) continue;
    member->kill();
    if (remove) removeFromMemory(member.get(), FlxG::get_state());
  }
}

void Eraser::removeFromMemory(FlxBasic* item, group::FlxTypedGroup* group) {
  if (!item || !group) return;
  Ref<group::FlxTypedGroup> keep(group);
  for (size_t i = 0; i < group->members.size(); ++i) {
    Ref<FlxBasic> member = group->members[i];
    if (!member) continue;
    if (auto* inner = dynamic_cast<group::FlxTypedGroup*>(member.get())) removeFromMemory(item, inner);
    // Passing false empties the slot without closing the gap, so the index stays valid, and the
    // loop goes on to clear further occurrences of the item.
    if (member.get() == item) group->remove(item, false);
  }
}

RUNTIME_REGISTER() {
  using T = Eraser;
  runtime::ClassBuilder<T>("flixel.system.debug.interaction.tools.Eraser", "flixel.system.debug.interaction.tools.Tool")
      .constructor<>()
      .method("doDeletion", &T::doDeletion, {runtime::Dynamic(false)})
      .method("findAndDelete", &T::findAndDelete, {runtime::Dynamic(false)})
      .method("removeFromMemory", &T::removeFromMemory);
}

}  // namespace flixel::system::debug::interaction::tools
