# Checks every game file's includes against the library layers that the build
# declares: a file may include headers of its own library and of the libraries
# below it, nothing else. Run by the build and by ctest:
#   cmake -DSOURCE_DIR=<source tree> -DLAYERING=<build>/layering.cmake -P check_layering.cmake
cmake_minimum_required(VERSION 3.25)
include(${LAYERING})

# The owner of every file.
foreach(layer ${LAYERS})
  foreach(file ${LAYER_${layer}_FILES})
    set(OWNER_${file} ${layer})
  endforeach()
endforeach()

set(faults 0)
foreach(layer ${LAYERS})
  foreach(file ${LAYER_${layer}_FILES})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      set(owner "${OWNER_${header}}")
      if(NOT owner)
        message(SEND_ERROR "${file} includes ${header}, which belongs to no game library")
        math(EXPR faults "${faults} + 1")
      elseif(NOT owner IN_LIST LAYER_${layer}_ALLOWED)
        message(SEND_ERROR "${file} (library ${layer}) includes ${header} of library ${owner}, "
          "which is not below it: ${layer} may use ${LAYER_${layer}_ALLOWED}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the library layers")
endif()
