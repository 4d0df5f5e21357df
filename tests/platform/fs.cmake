# Where the program keeps its files: beside the program or in the user's data folder
veltro_add_test(platform FilesFolder SOURCES ${CMAKE_CURRENT_LIST_DIR}/fs/FilesFolderTest.cpp LIBS veltro_fs)
