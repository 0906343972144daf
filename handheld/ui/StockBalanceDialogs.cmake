# The synchronise and import dialog and the stock balance comparison's
# dialogs, installed on button "8." and behind the file list.
target_sources(brindler_handheld_ui PRIVATE
  StockBalanceFunctions.cpp StockBalanceFunctions.h
  dlg_ImportPcStkBal.cpp dlg_ImportPcStkBal.h
  dlg_PdaPalmSync.cpp dlg_PdaPalmSync.h
  dlg_PdaStockBalance.cpp dlg_PdaStockBalance.h
)
