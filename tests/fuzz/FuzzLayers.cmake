# The layers each fuzz target links: all of them, except where a target must
# see only some (the script runner sees the runtime's own classes alone).
foreach(src IN LISTS fuzz_targets)
  get_filename_component(target ${src} NAME_WE)
  set(ZINDLE_FUZZ_LAYERS_${target} ${ZINDLE_ALL_LAYERS})
endforeach()
set(ZINDLE_FUZZ_LAYERS_hscript_run_fuzz ${ZINDLE_LINK_script} ${ZINDLE_LINK_runtime})
set(ZINDLE_FUZZ_LAYERS_lua_convert_fuzz ${ZINDLE_LINK_script} ${ZINDLE_LINK_runtime})
