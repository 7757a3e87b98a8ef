# The import library of PluginIf.dll, from the functions host/include/PluginIf.h
# declares. Two steps, run with cmake -P:
#   -DMODE=refs -DHEADER=PluginIf.h -DOUTPUT=refs.cpp
#     a source that takes the address of every HPI_ function, so that the
#     compiler names each as its declaration's calling convention decorates it;
#   -DMODE=def -DNM=nm -DOBJECT=refs.obj -DOUTPUT=PluginIf.def
#     the module definition of those names, read from the object's symbols.
if(MODE STREQUAL "refs")
  file(READ ${HEADER} header)
  string(REGEX MATCHALL "HPI_API[^;]*[ *](HPI_[A-Za-z0-9_]+)\\(" declarations "${header}")
  set(names)
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE ".*[ *](HPI_[A-Za-z0-9_]+)\\($" "\\1" name "${declaration}")
    list(APPEND names ${name})
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(LENGTH names count)
  if(count EQUAL 0)
    message(FATAL_ERROR "no HPI_ functions declared in ${HEADER}")
  endif()
  set(text "// Generated from ${HEADER}.\n#include <PluginIf.h>\n\nextern \"C\" const void* const g_pluginIfFunctions[] = {\n")
  foreach(name IN LISTS names)
    string(APPEND text "    reinterpret_cast<const void*>(&${name}),\n")
  endforeach()
  string(APPEND text "};\n")
  file(WRITE ${OUTPUT} "${text}")
elseif(MODE STREQUAL "def")
  execute_process(COMMAND ${NM} --undefined-only ${OBJECT} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${OBJECT}")
  endif()
  # i686 symbols carry a leading underscore; stdcall ones end in @bytes.
  string(REGEX MATCHALL "_HPI_[A-Za-z0-9_]+(@[0-9]+)?" decorated "${symbols}")
  list(REMOVE_DUPLICATES decorated)
  set(text "LIBRARY PluginIf.dll\nEXPORTS\n")
  foreach(symbol IN LISTS decorated)
    string(SUBSTRING ${symbol} 1 -1 name)
    string(APPEND text "    ${name}\n")
  endforeach()
  file(WRITE ${OUTPUT} "${text}")
else()
  message(FATAL_ERROR "MODE must be refs or def")
endif()
