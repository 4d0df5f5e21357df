# The command line: "veltro --check" run as a process, against a server of the test's own.
add_executable(veltro_check_driver cli/CheckDriver.cpp)
target_link_libraries(veltro_check_driver PRIVATE veltro_app)
veltro_configure_target(veltro_check_driver)
veltro_add_test(app CheckCommand SOURCES cli/CheckCommandTest.cpp LIBS veltro_watch veltro_scripted_http)
target_compile_definitions(test_app_CheckCommand PRIVATE
    VELTRO_CHECK_DRIVER="$<TARGET_FILE:veltro_check_driver>" VELTRO_PROGRAM="$<TARGET_FILE:veltro>")
add_dependencies(test_app_CheckCommand veltro_check_driver veltro)
# Where the window is a module of its own, a copy of the program takes it along.
if(TARGET veltro_window)
    target_compile_definitions(test_app_CheckCommand PRIVATE VELTRO_WINDOW_MODULE="$<TARGET_FILE:veltro_window>")
else()
    target_compile_definitions(test_app_CheckCommand PRIVATE VELTRO_WINDOW_MODULE="")
endif()
veltro_add_test(app UnattendedCheck SOURCES cli/UnattendedCheckTest.cpp LIBS veltro_watch veltro_scripted_http)
target_compile_definitions(test_app_UnattendedCheck PRIVATE VELTRO_CHECK_DRIVER="$<TARGET_FILE:veltro_check_driver>")
add_dependencies(test_app_UnattendedCheck veltro_check_driver)
