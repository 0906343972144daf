# Synchronise and import of handheld files, and the stock balance
# comparison with its variance report (jobs without widgets).
target_sources(brindler_handheld PRIVATE
  CountBatch.cpp CountBatch.h
  HandheldSync.cpp HandheldSync.h
  StockBalanceLoad.cpp StockBalanceLoad.h
  StockBalanceReport.cpp StockBalanceReport.h
  StockBalanceTexts.h
)
