/*
 * Names every table and column the program's SQL uses as compile-time constants, grouped by
 * logical database. Each table gets a namespace holding its Table name, one QLatin1String per
 * column, the LogicalDb it lives in and a Columns array listing those column constants in table
 * order. TableInfo and tables() turn the namespaces into one runtime list, and databaseOf() maps a
 * name back to its LogicalDb. The same column string often recurs in several tables, but each
 * namespace declares its own constant, so a query names columns through the namespace of the table
 * it reads.
 */
#pragma once
// Every table and column of the five databases that the program touches,
// named once. Jobs build their SQL from these names, e.g.
//   "Select " + cat::MasStock::PluCode + " From " + cat::MasStock::Table
// Each table's namespace also gives the logical database it lives in and
// its columns in table order.

#include "SiteConfig.h"

#include <QLatin1String>
#include <QList>
#include <QAnyStringView>
#include <array>
#include <optional>

namespace brindler::cat {

// ---- App ------------------------------------------------------------

namespace MasStock {
// inline constexpr gives one definition shared by every translation unit; each QLatin1String views
// its literal, which has static storage, so the constants can be passed and stored freely.
inline constexpr QLatin1String Table{"MAS_STOCK"};
// M_PLUCODE, M_LINKCODE and M_PLULINKID open MAS_STOCK, MAS_STOCK_PRICE, MAS_STOCK_SUPP and
// TMP_STOCK_PDA in this same order.
inline constexpr QLatin1String PluCode{"M_PLUCODE"};
inline constexpr QLatin1String LinkCode{"M_LINKCODE"};
// M_PLULINKID also appears in MAS_STOCK_BARCODE, MAS_STOCK_LOG and MAS_STOCK_TAKE, while
// STK_MOVEMENT and POS_SALESDTL carry S_PLULINKID and SDTL_PLULINKID.
inline constexpr QLatin1String PluLinkId{"M_PLULINKID"};
// MAS_STOCK holds an M_BARCODE column of its own besides the separate MAS_STOCK_BARCODE table,
// whose barcode column has the same name.
inline constexpr QLatin1String Barcode{"M_BARCODE"};
inline constexpr QLatin1String Alu{"M_ALU"};
// M_ODESC appears only right after M_DESC: here, in the eight App code tables and in MAS_STORE;
// MAS_STOCK_TAKE and TMP_STOCK_PDA carry M_DESC alone.
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr QLatin1String Color{"M_COLOR"};
inline constexpr QLatin1String Size{"M_SIZE"};
// Brand, Category, Group, Department and Shelf share their column names with MAS_STOCK_TAKE, and
// all but Shelf with TMP_STOCK_PDA.
inline constexpr QLatin1String Brand{"M_BRAND"};
inline constexpr QLatin1String Category{"M_CATEGORY"};
inline constexpr QLatin1String Group{"M_GROUP"};
inline constexpr QLatin1String Department{"M_DEPARTMENT"};
inline constexpr QLatin1String StockPack{"M_STOCKPACK"};
inline constexpr QLatin1String Shelf{"M_SHELF"};
// M_UNITCOST recurs in MAS_STOCK_TAKE and TMP_STOCK_PDA; M_ORDERCOST exists only in this table.
inline constexpr QLatin1String UnitCost{"M_UNITCOST"};
inline constexpr QLatin1String OrderCost{"M_ORDERCOST"};
inline constexpr QLatin1String Type{"M_TYPE"};
inline constexpr QLatin1String Remark{"M_REMARK"};
inline constexpr QLatin1String RecvUnit{"M_RECVUNIT"};
inline constexpr QLatin1String SaleUnit{"M_SALEUNIT"};
inline constexpr QLatin1String OrdQty{"M_ORDQTY"};
inline constexpr QLatin1String MinLevel{"M_MINLEVEL"};
inline constexpr QLatin1String NormLevel{"M_NORMLEVEL"};
inline constexpr QLatin1String MaxLevel{"M_MAXLEVEL"};
inline constexpr QLatin1String Discount{"M_DISCOUNT"};
inline constexpr QLatin1String Active{"M_ACTIVE"};
inline constexpr QLatin1String SalesPerson{"M_SALESPERSON"};
inline constexpr QLatin1String BelowCost{"M_BELOWCOST"};
inline constexpr QLatin1String Sn{"M_SN"};
inline constexpr QLatin1String Commission{"M_COMMISSION"};
inline constexpr QLatin1String Point{"M_POINT"};
inline constexpr QLatin1String PointCollect{"M_POINT_COLLECT"};
inline constexpr QLatin1String NoReceipt{"M_NO_RECEIPT"};
inline constexpr QLatin1String QtyPerRcpt{"M_QTY_PER_RCPT"};
// The four Tax columns are separate names with no constant grouping them, so code that touches all
// four names each one.
inline constexpr QLatin1String Tax1{"M_TAX1"};
inline constexpr QLatin1String Tax2{"M_TAX2"};
inline constexpr QLatin1String Tax3{"M_TAX3"};
inline constexpr QLatin1String Tax4{"M_TAX4"};
inline constexpr QLatin1String Expire{"M_EXPIRE"};
// M_CS_ROW and M_CS_COL also end MAS_STOCK_SUPP and appear in MAS_STOCK_TAKE, always in this
// order.
inline constexpr QLatin1String CsRow{"M_CS_ROW"};
inline constexpr QLatin1String CsCol{"M_CS_COL"};
// Only MAS_STOCK has M_CREATE and M_UPDATE; POS_SALESDTL and STK_MOVEMENT have SDTL_UPDATE and
// S_UPDATE under their own prefixes.
inline constexpr QLatin1String Create{"M_CREATE"};
inline constexpr QLatin1String Update{"M_UPDATE"};
inline constexpr LogicalDb Database = LogicalDb::App;
// Class template argument deduction makes this std::array<QLatin1String, 44>, one entry per
// constant above in declaration order; tables() copies it into TableInfo::columns, so a
// BatchInsert built from that list takes its values in exactly this order.
inline constexpr std::array Columns{
    PluCode, LinkCode, PluLinkId, Barcode, Alu, Desc, ODesc, Color, Size, Brand,
    Category, Group, Department, StockPack, Shelf, UnitCost, OrderCost, Type, Remark,
    RecvUnit, SaleUnit, OrdQty, MinLevel, NormLevel, MaxLevel, Discount, Active,
    SalesPerson, BelowCost, Sn, Commission, Point, PointCollect, NoReceipt, QtyPerRcpt,
    Tax1, Tax2, Tax3, Tax4, Expire, CsRow, CsCol, Create, Update};
}

namespace MasStockPrice {
// MAS_STOCK_PRICE starts with MAS_STOCK's three leading columns, followed by M_LEVEL.
inline constexpr QLatin1String Table{"MAS_STOCK_PRICE"};
inline constexpr QLatin1String PluCode{"M_PLUCODE"};
inline constexpr QLatin1String LinkCode{"M_LINKCODE"};
inline constexpr QLatin1String PluLinkId{"M_PLULINKID"};
inline constexpr QLatin1String Level{"M_LEVEL"};
inline constexpr QLatin1String Qty{"M_QTY"};
inline constexpr QLatin1String OfQty{"M_OFQTY"};
// Price and discount price each have Old and From columns (M_PRICE_OLD, M_PRICE_FROM,
// M_DISCPRICE_OLD, M_DISCPRICE_FROM) and an Update column (M_UPDATE_PRICE, M_UPDATE_DISCPRICE).
inline constexpr QLatin1String Price{"M_PRICE"};
inline constexpr QLatin1String Profit{"M_PROFIT"};
inline constexpr QLatin1String MarkUp{"M_MARKUP"};
inline constexpr QLatin1String MarkDown{"M_MARKDOWN"};
inline constexpr QLatin1String DiscPrice{"M_DISCPRICE"};
inline constexpr QLatin1String DiscAmt{"M_DISCAMT"};
inline constexpr QLatin1String DiscPerc{"M_DISCPERC"};
// The date window and the time window each have Active, From and To columns, in that order.
inline constexpr QLatin1String DateActive{"M_DATEACTIVE"};
inline constexpr QLatin1String DateFrom{"M_DATEFROM"};
inline constexpr QLatin1String DateTo{"M_DATETO"};
inline constexpr QLatin1String TimeActive{"M_TIMEACTIVE"};
inline constexpr QLatin1String TimeFrom{"M_TIMEFROM"};
inline constexpr QLatin1String TimeTo{"M_TIMETO"};
inline constexpr QLatin1String MixMatch{"M_MIX_MATCH"};
inline constexpr QLatin1String User{"M_USER"};
inline constexpr QLatin1String UpdatePrice{"M_UPDATE_PRICE"};
inline constexpr QLatin1String PriceOld{"M_PRICE_OLD"};
inline constexpr QLatin1String PriceFrom{"M_PRICE_FROM"};
inline constexpr QLatin1String UserDiscPrice{"M_USER_DISCPRICE"};
inline constexpr QLatin1String UpdateDiscPrice{"M_UPDATE_DISCPRICE"};
inline constexpr QLatin1String DiscPriceOld{"M_DISCPRICE_OLD"};
inline constexpr QLatin1String DiscPriceFrom{"M_DISCPRICE_FROM"};
inline constexpr LogicalDb Database = LogicalDb::App;
// 28 columns in declaration order; TmpStockPrice reuses this array unchanged, so a column added
// here is added to TMP_STOCK_PRICE's entry too.
inline constexpr std::array Columns{
    PluCode, LinkCode, PluLinkId, Level, Qty, OfQty, Price, Profit, MarkUp, MarkDown,
    DiscPrice, DiscAmt, DiscPerc, DateActive, DateFrom, DateTo, TimeActive, TimeFrom,
    TimeTo, MixMatch, User, UpdatePrice, PriceOld, PriceFrom, UserDiscPrice,
    UpdateDiscPrice, DiscPriceOld, DiscPriceFrom};
}

namespace MasStockSupp {
// Six columns: MAS_STOCK's leading three, the supplier, then the M_CS_ROW and M_CS_COL pair.
inline constexpr QLatin1String Table{"MAS_STOCK_SUPP"};
inline constexpr QLatin1String PluCode{"M_PLUCODE"};
inline constexpr QLatin1String LinkCode{"M_LINKCODE"};
inline constexpr QLatin1String PluLinkId{"M_PLULINKID"};
inline constexpr QLatin1String Supplier{"M_SUPPLIER"};
inline constexpr QLatin1String CsRow{"M_CS_ROW"};
inline constexpr QLatin1String CsCol{"M_CS_COL"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    PluCode, LinkCode, PluLinkId, Supplier, CsRow, CsCol};
}

namespace MasStockBarcode {
// Two columns, PluLinkId then Barcode; the Trim Multiple Barcode dialog's grid shows this table,
// sized 24 and 20 characters wide.
inline constexpr QLatin1String Table{"MAS_STOCK_BARCODE"};
inline constexpr QLatin1String PluLinkId{"M_PLULINKID"};
inline constexpr QLatin1String Barcode{"M_BARCODE"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    PluLinkId, Barcode};
}

namespace MasBrand {
// MAS_BRAND, MAS_CATEGORY, MAS_GROUP, MAS_DEPARTMENT, MAS_SUPPLIER, MAS_PRICELEVEL and MAS_SHELF
// have the same three columns in the same order; only the table name differs.
inline constexpr QLatin1String Table{"MAS_BRAND"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    Code, Desc, ODesc};
}

namespace MasCategory {
inline constexpr QLatin1String Table{"MAS_CATEGORY"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    Code, Desc, ODesc};
}

namespace MasGroup {
inline constexpr QLatin1String Table{"MAS_GROUP"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    Code, Desc, ODesc};
}

namespace MasDepartment {
inline constexpr QLatin1String Table{"MAS_DEPARTMENT"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    Code, Desc, ODesc};
}

namespace MasSupplier {
inline constexpr QLatin1String Table{"MAS_SUPPLIER"};
// This M_CODE is a different constant from MasBrand::Code but the same string, so either spelling
// produces identical SQL.
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    Code, Desc, ODesc};
}

namespace MasPriceLevel {
// The table name has no underscore inside PRICELEVEL, unlike the namespace;
// databaseOf("MAS_PRICE_LEVEL") returns no value.
inline constexpr QLatin1String Table{"MAS_PRICELEVEL"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    Code, Desc, ODesc};
}

namespace MasShelf {
inline constexpr QLatin1String Table{"MAS_SHELF"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    Code, Desc, ODesc};
}

namespace MasWorkstation {
inline constexpr QLatin1String Table{"MAS_WORKSTATION"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
// MAS_WORKSTATION adds M_STORE after the three shared code columns, making four.
inline constexpr QLatin1String Store{"M_STORE"};
inline constexpr LogicalDb Database = LogicalDb::App;
inline constexpr std::array Columns{
    Code, Desc, ODesc, Store};
}

// ---- Stk ------------------------------------------------------------

namespace PosCloseInfo {
// Each Stk table prefixes its columns with its own tag (CI_, PYMT_, PYSUMM_, SALES_, SDTL_, TV_,
// S_), so Store has a different string in each of them.
inline constexpr QLatin1String Table{"POS_CLOSEINFO"};
inline constexpr QLatin1String Store{"CI_STORE"};
inline constexpr QLatin1String CtrNo{"CI_CTRNO"};
inline constexpr QLatin1String CloseDate{"CI_CLOSEDATE"};
inline constexpr QLatin1String Gross{"CI_GROSS"};
inline constexpr QLatin1String NetSales{"CI_NETSALES"};
inline constexpr LogicalDb Database = LogicalDb::Stk;
// Every POS_ table begins with Store, CtrNo and CloseDate in that order; POS_PAYMENT, POS_SALES,
// POS_SALESDTL and POS_TRANSVOID then have RcptNo fourth, while POS_CLOSEINFO and POS_PAYSUMM have
// none.
inline constexpr std::array Columns{
    Store, CtrNo, CloseDate, Gross, NetSales};
}

namespace PosPayment {
inline constexpr QLatin1String Table{"POS_PAYMENT"};
inline constexpr QLatin1String Store{"PYMT_STORE"};
inline constexpr QLatin1String CtrNo{"PYMT_CTRNO"};
inline constexpr QLatin1String CloseDate{"PYMT_CLOSEDATE"};
inline constexpr QLatin1String RcptNo{"PYMT_RCPTNO"};
inline constexpr QLatin1String Type{"PYMT_TYPE"};
inline constexpr QLatin1String Amount{"PYMT_AMOUNT"};
inline constexpr LogicalDb Database = LogicalDb::Stk;
inline constexpr std::array Columns{
    Store, CtrNo, CloseDate, RcptNo, Type, Amount};
}

namespace PosPaySumm {
// POS_PAYSUMM has POS_PAYMENT's columns in the same order, minus the receipt column.
inline constexpr QLatin1String Table{"POS_PAYSUMM"};
inline constexpr QLatin1String Store{"PYSUMM_STORE"};
inline constexpr QLatin1String CtrNo{"PYSUMM_CTRNO"};
inline constexpr QLatin1String CloseDate{"PYSUMM_CLOSEDATE"};
inline constexpr QLatin1String Type{"PYSUMM_TYPE"};
inline constexpr QLatin1String Amount{"PYSUMM_AMOUNT"};
inline constexpr LogicalDb Database = LogicalDb::Stk;
inline constexpr std::array Columns{
    Store, CtrNo, CloseDate, Type, Amount};
}

namespace PosSales {
inline constexpr QLatin1String Table{"POS_SALES"};
inline constexpr QLatin1String Store{"SALES_STORE"};
inline constexpr QLatin1String CtrNo{"SALES_CTRNO"};
inline constexpr QLatin1String CloseDate{"SALES_CLOSEDATE"};
inline constexpr QLatin1String RcptNo{"SALES_RCPTNO"};
inline constexpr QLatin1String Amount{"SALES_AMOUNT"};
inline constexpr LogicalDb Database = LogicalDb::Stk;
inline constexpr std::array Columns{
    Store, CtrNo, CloseDate, RcptNo, Amount};
}

namespace PosSalesDtl {
// At 17 columns, POS_SALESDTL is the widest Stk table.
inline constexpr QLatin1String Table{"POS_SALESDTL"};
inline constexpr QLatin1String Store{"SDTL_STORE"};
inline constexpr QLatin1String CtrNo{"SDTL_CTRNO"};
inline constexpr QLatin1String CloseDate{"SDTL_CLOSEDATE"};
inline constexpr QLatin1String RcptNo{"SDTL_RCPTNO"};
inline constexpr QLatin1String Status{"SDTL_STATUS"};
inline constexpr QLatin1String ItemType{"SDTL_ITEMTYPE"};
inline constexpr QLatin1String Update{"SDTL_UPDATE"};
inline constexpr QLatin1String PluNo{"SDTL_PLUNO"};
inline constexpr QLatin1String ShortDesc{"SDTL_SHORTDESC"};
// The string is SDTL_STK_LINKCODE, not SDTL_LINKCODE, while the constant is StkLinkCode.
inline constexpr QLatin1String StkLinkCode{"SDTL_STK_LINKCODE"};
inline constexpr QLatin1String PluLinkId{"SDTL_PLULINKID"};
inline constexpr QLatin1String Qty{"SDTL_QTY"};
inline constexpr QLatin1String UnitCost{"SDTL_UNITCOST"};
inline constexpr QLatin1String NetPrice{"SDTL_NETPRICE"};
inline constexpr QLatin1String DiscByMny{"SDTL_DISCBYMNY"};
inline constexpr QLatin1String DiscSubTotal{"SDTL_DISCSUBTOTAL"};
inline constexpr QLatin1String DiscAmt{"SDTL_DISCAMT"};
inline constexpr LogicalDb Database = LogicalDb::Stk;
inline constexpr std::array Columns{
    Store, CtrNo, CloseDate, RcptNo, Status, ItemType, Update, PluNo, ShortDesc,
    StkLinkCode, PluLinkId, Qty, UnitCost, NetPrice, DiscByMny, DiscSubTotal, DiscAmt};
}

namespace PosTransVoid {
inline constexpr QLatin1String Table{"POS_TRANSVOID"};
inline constexpr QLatin1String Store{"TV_STORE"};
inline constexpr QLatin1String CtrNo{"TV_CTRNO"};
inline constexpr QLatin1String CloseDate{"TV_CLOSEDATE"};
inline constexpr QLatin1String RcptNo{"TV_RCPTNO"};
inline constexpr QLatin1String Amount{"TV_AMOUNT"};
inline constexpr LogicalDb Database = LogicalDb::Stk;
inline constexpr std::array Columns{
    Store, CtrNo, CloseDate, RcptNo, Amount};
}

namespace StkMovement {
// STK_MOVEMENT shares the S_ prefix with STK_SALESUPDATE in His and with TMP_STOCK_PDA: S_STORE
// names a column in all three.
inline constexpr QLatin1String Table{"STK_MOVEMENT"};
inline constexpr QLatin1String Store{"S_STORE"};
inline constexpr QLatin1String PluLinkId{"S_PLULINKID"};
inline constexpr QLatin1String PluCode{"S_PLUCODE"};
inline constexpr QLatin1String LinkCode{"S_LINKCODE"};
inline constexpr QLatin1String Sale{"S_SALE"};
inline constexpr QLatin1String SaleDisc{"S_SALE_DISC"};
inline constexpr QLatin1String SaleAmt{"S_SALE_AMT"};
inline constexpr QLatin1String SaleCost{"S_SALE_COST"};
// The four YSale columns match the four Sale columns name for name, with a Y added.
inline constexpr QLatin1String YSale{"S_YSALE"};
inline constexpr QLatin1String YSaleDisc{"S_YSALE_DISC"};
inline constexpr QLatin1String YSaleAmt{"S_YSALE_AMT"};
inline constexpr QLatin1String YSaleCost{"S_YSALE_COST"};
// S_BALANCE and S_AVGCOST recur under the same names in TMP_STOCK_PDA.
inline constexpr QLatin1String Balance{"S_BALANCE"};
inline constexpr QLatin1String AvgCost{"S_AVGCOST"};
inline constexpr QLatin1String LsDate{"S_LSDATE"};
inline constexpr QLatin1String Update{"S_UPDATE"};
inline constexpr LogicalDb Database = LogicalDb::Stk;
inline constexpr std::array Columns{
    Store, PluLinkId, PluCode, LinkCode, Sale, SaleDisc, SaleAmt, SaleCost, YSale,
    YSaleDisc, YSaleAmt, YSaleCost, Balance, AvgCost, LsDate, Update};
}

// ---- His ------------------------------------------------------------

namespace CtrAudit {
// CTRAUDIT has no underscore and AUD_ columns; databaseOf compares whole names, so "CTR_AUDIT" is
// unknown.
inline constexpr QLatin1String Table{"CTRAUDIT"};
inline constexpr QLatin1String Store{"AUD_STORE"};
inline constexpr QLatin1String Code{"AUD_CODE"};
inline constexpr QLatin1String CloseDate{"AUD_CLOSEDATE"};
inline constexpr LogicalDb Database = LogicalDb::His;
inline constexpr std::array Columns{
    Store, Code, CloseDate};
}

namespace MasStockLog {
// Despite the MAS_STOCK prefix this table lives in His, so a table's database cannot be read from
// its name; databaseOf("MAS_STOCK_LOG") returns His.
inline constexpr QLatin1String Table{"MAS_STOCK_LOG"};
inline constexpr QLatin1String PluLinkId{"M_PLULINKID"};
inline constexpr QLatin1String PriceMemo{"M_PRICE_MEMO"};
inline constexpr QLatin1String DiscPriceMemo{"M_DISCPRICE_MEMO"};
inline constexpr LogicalDb Database = LogicalDb::His;
inline constexpr std::array Columns{
    PluLinkId, PriceMemo, DiscPriceMemo};
}

namespace MasStockTake {
// Another His table with App-style M_ names; its column order differs from MAS_STOCK's, with
// M_CODE first and M_PLULINKID eighth.
inline constexpr QLatin1String Table{"MAS_STOCK_TAKE"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String PluCode{"M_PLUCODE"};
inline constexpr QLatin1String Barcode{"M_BARCODE"};
inline constexpr QLatin1String Alu{"M_ALU"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String Color{"M_COLOR"};
inline constexpr QLatin1String Size{"M_SIZE"};
inline constexpr QLatin1String PluLinkId{"M_PLULINKID"};
inline constexpr QLatin1String Brand{"M_BRAND"};
inline constexpr QLatin1String Category{"M_CATEGORY"};
inline constexpr QLatin1String Group{"M_GROUP"};
inline constexpr QLatin1String Department{"M_DEPARTMENT"};
inline constexpr QLatin1String Shelf{"M_SHELF"};
inline constexpr QLatin1String CsRow{"M_CS_ROW"};
inline constexpr QLatin1String CsCol{"M_CS_COL"};
inline constexpr QLatin1String Type{"M_TYPE"};
inline constexpr QLatin1String UnitCost{"M_UNITCOST"};
inline constexpr LogicalDb Database = LogicalDb::His;
inline constexpr std::array Columns{
    Code, PluCode, Barcode, Alu, Desc, Color, Size, PluLinkId, Brand, Category, Group,
    Department, Shelf, CsRow, CsCol, Type, UnitCost};
}

namespace StkSalesUpdate {
// STK_SALESUPDATE lives in His although its name starts with STK_.
inline constexpr QLatin1String Table{"STK_SALESUPDATE"};
inline constexpr QLatin1String Date{"S_DATE"};
inline constexpr QLatin1String Store{"S_STORE"};
inline constexpr QLatin1String Message{"S_MESSAGE"};
inline constexpr QLatin1String Memo{"S_MEMO"};
inline constexpr QLatin1String Status{"S_STATUS"};
inline constexpr LogicalDb Database = LogicalDb::His;
inline constexpr std::array Columns{
    Date, Store, Message, Memo, Status};
}

// ---- Sys ------------------------------------------------------------

namespace MasStore {
// The only Sys table: the three shared code columns followed by M_DEFAULTPRICE.
inline constexpr QLatin1String Table{"MAS_STORE"};
inline constexpr QLatin1String Code{"M_CODE"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String ODesc{"M_ODESC"};
inline constexpr QLatin1String DefaultPrice{"M_DEFAULTPRICE"};
inline constexpr LogicalDb Database = LogicalDb::Sys;
inline constexpr std::array Columns{
    Code, Desc, ODesc, DefaultPrice};
}

// ---- Tmp ------------------------------------------------------------

// The same columns, in the same order, as MAS_STOCK_PRICE: a price level
// copy passes through it.
namespace TmpStockPrice {
using namespace MasStockPrice;
// Qualified lookup finds this Table and the Database below before searching MasStockPrice through
// the using-directive, so TmpStockPrice::Table is TMP_STOCK_PRICE while TmpStockPrice::Columns and
// TmpStockPrice::Price are MasStockPrice's.
inline constexpr QLatin1String Table{"TMP_STOCK_PRICE"};
// Without this line TmpStockPrice::Database would resolve to LogicalDb::App through the
// using-directive.
inline constexpr LogicalDb Database = LogicalDb::Tmp;
}

namespace TmpStockPda {
// TMP_STOCK_PDA mixes three prefixes: 13 M_ columns, the S_ store, balance and average cost, and
// one P_ column.
inline constexpr QLatin1String Table{"TMP_STOCK_PDA"};
inline constexpr QLatin1String PluCode{"M_PLUCODE"};
inline constexpr QLatin1String LinkCode{"M_LINKCODE"};
inline constexpr QLatin1String PluLinkId{"M_PLULINKID"};
inline constexpr QLatin1String Barcode{"M_BARCODE"};
inline constexpr QLatin1String Alu{"M_ALU"};
inline constexpr QLatin1String Desc{"M_DESC"};
inline constexpr QLatin1String Color{"M_COLOR"};
inline constexpr QLatin1String Size{"M_SIZE"};
inline constexpr QLatin1String Brand{"M_BRAND"};
inline constexpr QLatin1String Category{"M_CATEGORY"};
inline constexpr QLatin1String Group{"M_GROUP"};
inline constexpr QLatin1String Department{"M_DEPARTMENT"};
inline constexpr QLatin1String UnitCost{"M_UNITCOST"};
inline constexpr QLatin1String Store{"S_STORE"};
inline constexpr QLatin1String Balance{"S_BALANCE"};
inline constexpr QLatin1String AvgCost{"S_AVGCOST"};
// P_BALANCE sits beside S_BALANCE in the same row; their constants are PdaBalance and Balance.
inline constexpr QLatin1String PdaBalance{"P_BALANCE"};
inline constexpr LogicalDb Database = LogicalDb::Tmp;
inline constexpr std::array Columns{
    PluCode, LinkCode, PluLinkId, Barcode, Alu, Desc, Color, Size, Brand, Category,
    Group, Department, UnitCost, Store, Balance, AvgCost, PdaBalance};
}

// ---- The whole catalogue --------------------------------------------------

struct TableInfo {
    // The Table constant of the namespace this entry was built from.
    QLatin1String name;
    // Returned by databaseOf() for a matching name.
    LogicalDb database;
    // A copy of the namespace's Columns array in the same order, so it can serve directly as a
    // BatchInsert column list.
    QList<QLatin1String> columns;
};

// Every table, grouped by logical database (App, Stk, His, Sys, Tmp).
const QList<TableInfo> &tables();

// The logical database a table lives in; names compare without regard to
// case ("Pos_SalesDtl" is POS_SALESDTL). No value for an unknown table.
std::optional<LogicalDb> databaseOf(QAnyStringView table);

} // namespace brindler::cat
