# The layers each fuzz target links: all of them, except where a target must
# see only some (the script runner sees the runtime's own classes alone).
#
# The corpus replay of a normal build (tests/CMakeLists.txt) runs every target
# of one set of layers in one program; ZINDLE_FUZZ_GROUP_<target> names the
# set of a target that does not link them all, and the program's suffix.
foreach(src IN LISTS fuzz_targets)
  get_filename_component(target ${src} NAME_WE)
  set(ZINDLE_FUZZ_LAYERS_${target} ${ZINDLE_ALL_LAYERS})
  set(ZINDLE_FUZZ_GROUP_${target} "")
endforeach()
set(ZINDLE_FUZZ_LAYERS_hscript_run_fuzz ${ZINDLE_LINK_script} ${ZINDLE_LINK_runtime})
set(ZINDLE_FUZZ_GROUP_hscript_run_fuzz script)
set(ZINDLE_FUZZ_LAYERS_lua_convert_fuzz ${ZINDLE_LINK_script} ${ZINDLE_LINK_runtime})
set(ZINDLE_FUZZ_GROUP_lua_convert_fuzz script)
set(ZINDLE_FUZZ_LAYERS_lua_patterns_fuzz ${ZINDLE_LINK_script} ${ZINDLE_LINK_runtime})
set(ZINDLE_FUZZ_GROUP_lua_patterns_fuzz script)
