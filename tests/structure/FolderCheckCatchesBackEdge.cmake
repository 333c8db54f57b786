# The folder check must fail on a copy of the tree with a back-edge added (the board reading the game-play
# mode), on the same back-edge listed after USES (a cycle, board -> gameplay -> board), on a cycle that goes
# round three folders, and on a library that lists a folder it does not use.
#   cmake -DSOURCE_DIR=<checkout> -DUSES_FILE=<build>/FolderUses.txt -DWORK_DIR=<scratch> -P ...
cmake_minimum_required(VERSION 3.20)

set(check "${CMAKE_CURRENT_LIST_DIR}/FolderCheck.cmake")

function(expect_refusal what source_dir uses_file expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${source_dir} -DUSES_FILE=${uses_file} -P "${check}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status EQUAL 0)
    message(FATAL_ERROR "${what}: the folder check passed")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: the folder check did not say \"${expected}\" but:\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/src" DESTINATION "${WORK_DIR}")
file(APPEND "${WORK_DIR}/src/board/GearView.cpp" "#include \"gameplay/ObjectiveGamePlayMode.h\"\n")
expect_refusal("a back-edge" "${WORK_DIR}" "${USES_FILE}"
               "src/board/GearView.cpp includes gameplay/ObjectiveGamePlayMode.h, but board does not list gameplay")

file(STRINGS "${USES_FILE}" entries)
set(listed "${entries}")
list(TRANSFORM listed REPLACE "^(board\\|[^|]*\\|.*)$" "\\1 gameplay")
list(JOIN listed "\n" text)
file(WRITE "${WORK_DIR}/FolderUses.txt" "${text}\n")
expect_refusal("a back-edge listed after USES" "${WORK_DIR}" "${WORK_DIR}/FolderUses.txt"
               "the USES lists form a cycle: board -> gameplay -> board")

# Round three folders: the level map shows adverts, the adverts read the achievements, and the achievements
# read the progress store beside the level map.
file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/src" DESTINATION "${WORK_DIR}")
file(APPEND "${WORK_DIR}/src/levels/LevelMap.cpp" "#include \"ads/AdsManager.h\"\n")
file(APPEND "${WORK_DIR}/src/ads/AdsManager.cpp" "#include \"achievements/AchievementManager.h\"\n")
set(listed "${entries}")
list(TRANSFORM listed REPLACE "^(levels\\|[^|]*\\|.*)$" "\\1 ads")
list(TRANSFORM listed REPLACE "^(ads\\|[^|]*\\|.*)$" "\\1 achievements")
list(JOIN listed "\n" text)
file(WRITE "${WORK_DIR}/FolderUses.txt" "${text}\n")
expect_refusal("a cycle round three folders" "${WORK_DIR}" "${WORK_DIR}/FolderUses.txt"
               "the USES lists form a cycle: levels -> ads -> achievements -> levels")

list(TRANSFORM entries REPLACE "^(art\\|[^|]*\\|.*)$" "\\1 ads")
list(JOIN entries "\n" text)
file(WRITE "${WORK_DIR}/FolderUses.txt" "${text}\n")
expect_refusal("a use too many" "${SOURCE_DIR}" "${WORK_DIR}/FolderUses.txt"
               "art lists ads after USES, but none of its files includes it")
file(REMOVE_RECURSE "${WORK_DIR}")
