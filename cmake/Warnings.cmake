# Every target of the project compiles clean with these warnings, and warnings are errors.
add_library(cw_options INTERFACE)
target_compile_options(cw_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers)
target_compile_definitions(cw_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER)

# Registers a GoogleTest executable with ctest; every test runs under Qt's offscreen platform.
function(cw_add_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE cw_options cw_test_support GTest::gtest)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1"
        DISCOVERY_TIMEOUT 60)
endfunction()
