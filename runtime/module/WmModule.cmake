# wm_add_module(<target> <sources>...)
# A code module the runtime loads with CodeModule: "<target>.so" beside the
# executables, exporting only its entry, and built so that unloading it
# really drops its state (no GNU unique symbols keep it resident).
function(wm_add_module target)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -fno-gnu-unique)
  target_link_libraries(${target} PRIVATE runtime)
endfunction()
