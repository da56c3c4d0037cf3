#pragma once
// The chart editor opened on an offscreen game over a chart given as JSON
// text, once per benchmark program, with the editor's trace lines silenced
// (each redraw traces, and printing would be most of what is measured).

#include <string>

#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "support/EditorScreen.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"

struct ChartEditorScreen : EditorScreen {
  tempra::states::editors::ChartingState* start(const std::string& chart) {
    runtime::Trace::setFunction([](const runtime::Dynamic&, const runtime::PosInfos*) {});
    tempra::states::PlayState::SONG = runtime::json::parse(chart);
    open(flixel::FlxGame::InitialState::of<tempra::states::editors::ChartingState>());
    return at<tempra::states::editors::ChartingState>();
  }
};
