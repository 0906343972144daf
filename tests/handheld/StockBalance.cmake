# Synchronise, import and the stock balance comparison on real embedded
# Firebird sites and real handheld files.
add_executable(stockbalance_tests
  StockBalanceFixture.cpp StockBalanceFixture.h
  HandheldSyncTest.cpp
  StockBalanceTest.cpp
)
target_link_libraries(stockbalance_tests PRIVATE brindler_handheld brindler_test_support brindler_test_main
  GTest::gtest)
gtest_discover_tests(stockbalance_tests DISCOVERY_TIMEOUT 60)
