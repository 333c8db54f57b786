# Installs the game into a scratch prefix, moves the installed tree somewhere else and starts a level
# headless from a third folder: the installed game must find its data by itself, outside the checkout.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DBIN_DIR=bin -DDATA_DIR=share -P InstalledGame.cmake
cmake_minimum_required(VERSION 3.20)

function(expect_success what status output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect_success("cmake --install" "${status}" "${out}${err}")

foreach(installed "${BIN_DIR}/gearwork" "${DATA_DIR}/gearwork/levelConfig.json" "${DATA_DIR}/gearwork/ads.json"
                  "${DATA_DIR}/applications/gearwork.desktop"
                  "${DATA_DIR}/icons/hicolor/scalable/apps/gearwork.svg")
  if(NOT EXISTS "${WORK_DIR}/prefix/${installed}")
    message(FATAL_ERROR "cmake --install left out ${installed}")
  endif()
endforeach()
file(STRINGS "${WORK_DIR}/prefix/${DATA_DIR}/applications/gearwork.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=gearwork")
  message(FATAL_ERROR "the .desktop file starts \"${exec}\", not the installed gearwork")
endif()

# Moved after installing, as a packager's staging folder is, and run from a folder of its own.
file(RENAME "${WORK_DIR}/prefix" "${WORK_DIR}/moved")
file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere")
execute_process(COMMAND "${WORK_DIR}/moved/${BIN_DIR}/gearwork" --headless --level 12 --frames 120 --summary
                        --data-dir "${WORK_DIR}/data"
                WORKING_DIRECTORY "${WORK_DIR}/elsewhere"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect_success("the installed game" "${status}" "${out}${err}")
if(NOT out MATCHES "^{\"level\":12,\"mode\":\"[A-Z_]+\",\"levelType\":\"NUMBER_MATCH\"")
  message(FATAL_ERROR "the installed game did not start level 12:\n${out}${err}")
endif()
# Without its data the game says where it looked instead of starting a level it cannot read.
file(REMOVE_RECURSE "${WORK_DIR}/moved/${DATA_DIR}/gearwork")
execute_process(COMMAND "${WORK_DIR}/moved/${BIN_DIR}/gearwork" --headless --level 12 --frames 120
                        --data-dir "${WORK_DIR}/data"
                WORKING_DIRECTORY "${WORK_DIR}/elsewhere"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "the game's data \\(levelConfig.json\\) is in none of these folders:\n  ")
  message(FATAL_ERROR "the game without its data answered ${status}:\n${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
