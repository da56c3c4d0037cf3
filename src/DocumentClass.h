#pragma once
// A `Main` the platform can make by class: it joins the container it is
// given before it builds the game, and then announces "addedToStage".

#include "Main.h"

class DocumentClass : public Main {
  RUNTIME_OBJECT(DocumentClass)
 public:
  void construct(platform::display::DisplayObjectContainer* current);
};
