#pragma once
// The interpreter of every HScript host. Names a script does not define fall
// back to the fields and methods of a parent object (the state that was
// current when the script was loaded), assignments to such names go to the
// parent, and a call of a method an object lacks is reported instead of
// thrown, so a misspelt method does not end the script.

#include <unordered_set>

#include "runtime/Array.h"
#include "runtime/Symbol.h"
#include "tesmara/hscript/Interp.h"

namespace tempra::data::scripts {

class InterpEX : public tesmara::hscript::Interp {
  RUNTIME_OBJECT(InterpEX)
 public:
  // A null parent takes the current state.
  void construct(const runtime::Dynamic& parent = {});

  // The names of the parent class's instance fields, its bases' included,
  // taken when the parent is set and not refreshed.
  runtime::Ref<runtime::Array> parentFields;

  const runtime::Dynamic& get_parent() const { return parent_; }
  runtime::Dynamic set_parent(const runtime::Dynamic& value);
  // Whether a bare name reaches the parent (a hash look-up).
  bool isParentField(runtime::Symbol name) const { return fieldSet_.count(name) != 0; }

  runtime::Dynamic resolve(runtime::Symbol id) override;
  runtime::Dynamic assign(tesmara::hscript::Expr* left, tesmara::hscript::Expr* right) override;
  runtime::Dynamic evalAssignOp(const std::string& op, runtime::Function* fop, tesmara::hscript::Expr* left,
                                tesmara::hscript::Expr* right) override;
  runtime::Dynamic makeIterator(const runtime::Dynamic& value) override;
  runtime::Dynamic fcall(const runtime::Dynamic& o, runtime::Symbol f, runtime::Args args) override;
  // Engine code calling a script function later (a timer, a tween, a
  // signal): an error is reported as the host's own calls report theirs and
  // gives null, so it never reaches the game.
  runtime::Dynamic callFromOutside(tesmara::hscript::ScriptFunction& f, runtime::Args args) override;
  // Engine code calling a function of a script its host has closed (a timer
  // that goes on): nothing runs, and the answer is null.
  runtime::Dynamic callClosed(tesmara::hscript::ScriptFunction&, runtime::Args) override { return {}; }

 private:
  // An identifier target with no local and no script variable that the
  // parent has: its value goes to the parent.
  bool storesToParent(tesmara::hscript::Expr* left) const;

  runtime::Dynamic parent_;
  std::unordered_set<runtime::Symbol, runtime::SymbolHash> fieldSet_;
};

}  // namespace tempra::data::scripts
