# Reading and writing text files with their encoding and line ends kept.
# Included from more than one place; only the first include defines it.
include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS Core)

add_library(kestrix_textfile STATIC
  ${CMAKE_CURRENT_LIST_DIR}/text_file_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_file_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_file_write.cpp
)
# Both "text_file.h" and "platform/text_file.h" name the header.
target_include_directories(kestrix_textfile PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(kestrix_textfile PUBLIC Qt6::Core PRIVATE kestrix_fileio)
