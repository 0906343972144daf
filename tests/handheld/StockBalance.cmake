# Synchronise, import and the stock balance comparison on real embedded
# Firebird sites and real handheld files.
add_executable(stockbalance_tests
  StockBalanceFixture.cpp StockBalanceFixture.h
  HandheldSyncTest.cpp
  StockBalanceTest.cpp
  StockBalanceHostileTest.cpp
)
target_link_libraries(stockbalance_tests PRIVATE brindler_handheld brindler_test_support brindler_test_main
  GTest::gtest)
brindler_add_tests(stockbalance_tests)

# The batch commands run as a program.
add_executable(stockbalance_batch_tests
  StockBalanceFixture.cpp StockBalanceFixture.h
  StockBalanceBatchTest.cpp
  StockBalanceKillTest.cpp
)
target_compile_definitions(stockbalance_batch_tests PRIVATE BRINDLER_BATCH_PATH="$<TARGET_FILE:brindler-batch>")
target_link_libraries(stockbalance_batch_tests PRIVATE brindler_handheld brindler_test_support brindler_test_main
  GTest::gtest)
add_dependencies(stockbalance_batch_tests brindler-batch)
brindler_add_tests(stockbalance_batch_tests)

# The dialogs under the offscreen platform.
add_executable(stockbalance_ui_tests
  ../shell/UiTestMain.cpp
  StockBalanceFixture.cpp StockBalanceFixture.h
  StockBalanceDialogTest.cpp
)
target_link_libraries(stockbalance_ui_tests PRIVATE brindler_handheld_ui brindler_test_support Qt6::Test GTest::gtest)
brindler_add_tests(stockbalance_ui_tests OFFSCREEN)
