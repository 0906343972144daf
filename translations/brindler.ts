<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>AccessAndScripts</name>
    <message>
        <source>No access codes are configured for this site (Site.ini [ACCESS]).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BarcodeTableModel</name>
    <message>
        <source>PluLinkId</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>delete: deletes a terminal&apos;s closing that left its closing or audit record but no transaction data.
move: moves every row of a terminal&apos;s closing from --date to --to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete or move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminal code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing date (YYYY-MM-DD).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New closing date for move (YYYY-MM-DD).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closing needs the action: delete or move.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closing %1 needs --%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closing move needs --to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price level to copy from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price level to copy to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy-price-level needs a SOURCE and a TARGET price level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copied %1 price rows from %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletes every price row of a price level and marks the items that had one as updated. The level itself stays in Mas_PriceLevel. Needs --yes: a deleted level cannot be recovered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price level to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete-price-level needs exactly one price level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete every price row of price level %1? Once the selected price level is deleted, it cannot be recovered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deleted %1 price rows of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates a site in DIR (a missing or empty folder): the programs, the five databases, Site.ini, Register.ini, Setup.ini, Brindle.ini, PdaPalm.ini and demo data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder of the new site.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave the databases empty (no demo data).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo stores (default %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo stock items (default %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed trading days up to today (default %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales lines per store and day (default %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create-site needs exactly one folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site created in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates stock items from a customer&apos;s delimited text file, one item per line, as the Import Stock Data dialog does: codes already in Mas_Stock, lines without a code and lines without a description are skipped; new categories and departments are added once; with --supplier and --price-level each new item gets a supplier link and a zero unit price. Item defaults come from the site&apos;s Setup.ini. Rows take effect as the import goes, each line&apos;s rows all or none; a line the database refuses ends it there, nothing of that line kept and the lines before it kept (exit status 1). With --check nothing is changed: every line is tried with the import&apos;s own statements and rolled back, listed with what an import would do, and the exit status is 1 when a line would be refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The customer&apos;s import file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer layout of the file (only MERLE is known).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field separator, trimmed of blanks (default &quot;,&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give each new item a zero unit price at this level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link each new item to this supplier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List what an import would do, line by line; change nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import-stock FILE --customer MERLE [--separator SEP] [--price-level L] [--supplier S] [--check]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import-stock needs exactly one FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates the stock-take file STORE#SHELF.#dt in the destination directory of PdaPalm.ini as a copy of its Template.dbf, emptied of records, and prints its path. An existing file is left alone (exit 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store code (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf code (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pda new takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown --type &quot;%1&quot;; known types: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the handheld files of a store in the destination directory of PdaPalm.ini, one name a line, as the file list shows them: every name that begins with the store code and has the type&apos;s extension (so store 01 also lists the files of store 010).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document type: #dt (default), #dr, #ds, #do, #de, #dd, or a document name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pda list takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the count sheet &quot;Pda Palm Data Report By Shelf&quot; of a handheld file, as the Data Edit dialog prints it, to a file. FILE is a path, or a name in the destination directory of PdaPalm.ini. The store is the part of the name before &quot;#&quot; unless --store names it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The handheld file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pdf, html, csv, xlsx or png (default: from OUT).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file to write.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store code of the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave out the unit prices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave out the unit costs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave out the certify lines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pda print FILE [--format pdf|html|csv|xlsx|png] -o OUT [--store S]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pda print needs exactly one FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>done: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshes every record of the handheld files from the stock master, as &quot;A. Synchronize&quot; does: DESCRIP and COST from the item the CODE names, PRICE from the item&apos;s single-unit price at the level (kept when the item has none). CODE is matched as SOURCE_ITEMS_OUTPUT of PdaPalm.ini says.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handheld files, in order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price level (default: the store&apos;s default price level).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--store is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> needs at least one FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posts the sales of one closing date: writes each store&apos;s sales text file below Data/Z, marks the sales lines as sent and adds the file&apos;s lines to Stk_Movement, with a row per store and phase in Stk_SalesUpdate. A store whose file already exists is skipped (code 1). A run cut short is finished by running it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing date (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A store to post (repeatable; default: every store).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>post-sales takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lines written %1, lines posted %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (post-sales --date %1; the log: sales-log --date %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a FROM and a TO code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--task needs 0 to 5 or a task&apos;s name, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs a number, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs a time as HH:MM, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes the unit price or the offer price of one price level for a selection of items, as the Price Presetting window does: only the single-unit rows (1 for 1: M_Qty 1, M_OfQty 1) change, zero unit prices only by tasks 1 and 2, and task 1 skips items without a unit cost. Every selected item is marked as updated. One transaction on App; with STOCK_LOG=T in Setup.ini each change is logged.
Tasks: 0 Set Unit Price By %, 1 Set Mark-Up Margin %, 2 Set Fixed Unit Price, 3 Set Offer Price By %, 4 Set Offer Price By -, 5 Set Fixed Offer Price.
Without --plu or --all the items are chosen by --brand, --category, --group and --department FROM TO; a range left out reaches from the lowest to the highest code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price level code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task: 0 to 5, or its name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task&apos;s value (percentage or amount).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every item (no filter).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First day of the offer (YYYY-MM-DD, default today).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last day of the offer (default today).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The offer applies between the dates only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily start of the offer (HH:MM, default 00:00).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily end of the offer (default 23:59).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The offer applies between the times only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the selected items with current and new prices; change nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(--%1 FROM TO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>price-preset --level L --task N --value V [--plu FROM TO | --brand FROM TO --category FROM TO --group FROM TO --department FROM TO | --all] [--date-from D --date-to D --date-active] [--time-from HH:MM --time-to HH:MM --time-active] [--preview] [--yes]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>price-preset takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>price-preset needs --%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the items by --plu, by the code ranges or by --all, not by several.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>updated %1 price rows of %2 items; %3 log entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists, for the chosen stores and closing dates, every item (PLU link id) whose sales marked as sent, over all its item types, differ from S_Sale of its Stk_Movement row or have no such row. With --update (and --yes) the missing whole quantities are added (the row is created when missing) and each correction is appended to Log/Brindler/&lt;today&gt;.txt; the list is then read under the lock of the sales update, so it is refused while post-sales runs on the site.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First closing date (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last closing date (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A store to repair (repeatable, at least one).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct the listed rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>repair-sales takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>repair-sales needs at least one --store.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not listed: store %1 on %2 is sent and not yet posted; post-sales --date %2 posts it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks the report layout files in the site&apos;s report folder (Register.ini, REPORT, MISC). With --write, writes the built-in layout of each report whose file is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the built-in layouts of missing files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --write, replace existing files too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>report-layout takes no arguments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in layout written to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: no file, the built-in layout is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: layout file in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints the rows of Stk_SalesUpdate written on one day, oldest first, one a line: time, store, message, status, description and memo, separated by tabs (line breaks of a memo shown as &quot; | &quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sales-log takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replaces access code 1 (unlocks the update scripts) or 2 (chooses the visible functions). The new code is read from the terminal twice, or once from standard input when it is not a terminal; Site.ini keeps only its hash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 or 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set-access-code needs the level: 1 or 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site settings file not found: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New access code: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type it again: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The two codes differ; nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An empty access code is not allowed; nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access code %1 changed in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs two codes: FROM and TO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step A of the stock balance comparison, as &quot;A. Import PC Stock Balance&quot; does: clears the store&apos;s rows of TMP_STOCK_PDA (with their handheld counts), loads the stock items within the brand, category, group and department ranges (each FROM TO; the whole list when left out), and fills in each item&apos;s PC stock balance and average cost. Items without one of the four codes are not loaded. Asks first: needs --yes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stock-balance load --store S [--brand FROM TO] [--category FROM TO] [--group FROM TO] [--department FROM TO] --yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stock-balance load takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the &quot;Pda Palm Stock Balance Report&quot; of a store, as &quot;C. Pda Stock Balance Report&quot; prints it, to a file: each item&apos;s PC balance, handheld count and variance (count less balance) with their totals. The layout is &quot;Pda Palm Stock Balance.rtm&quot; in the report folder, or the built-in one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only items with a PC balance above 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only items with a handheld count above 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the variance valued at average cost (unit cost where the store has none), with its total.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stock-balance report --store S [--skip-zero-balance] [--skip-zero-pda] [--valued] [--format pdf|html|csv|xlsx|png] -o OUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stock-balance report takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-o OUT is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout file has no valued variance column.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Walks Mas_Stock_Barcode in key order and posts every row with its barcode stripped of leading and trailing characters of code 32 or lower (trim multiple barcode). Posts take effect as the walk goes; a row the database refuses ends the walk, the rows before it stay trimmed. Needs --yes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trim-barcodes takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>posted %1 barcode rows, %2 of them trimmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a site folder with empty databases or demo data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete a not-completed closing or move a closing to another date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List and repair sales that were marked as sent but not posted to stock movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace access code 1 or 2 of the site (stored as a hash)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post a closing date&apos;s sales to stock movement (normal PLU sales update)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print a day&apos;s sales-update log rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy every price row of a price level to a new level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete every price row of a price level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the unit or offer price of a price level for a selection of items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim blanks and control characters around every stored barcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create stock items from a customer&apos;s delimited file, or check the file first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handheld data files: new stock-take file, list a store&apos;s files, print a count sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stock balance comparison of a store: load the PC balances, write the variance report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the report layout files, or write the built-in layouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer Yes to every question.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: brindler-batch [--site DIR] %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: brindler-batch [--site DIR] %1 SUBCOMMAND [OPTIONS]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subcommands: %1 (each with --help).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a subcommand: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown %1 subcommand &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 YYYY-MM-DD is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs a date as YYYY-MM-DD, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs a whole number of at least %2, not &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
This question needs an answer: run the command again with --yes to answer Yes. Stopped here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Yes (--yes)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 of %3 %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2% (step %3%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: brindler-batch [--site DIR] COMMAND [OPTIONS]

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --site DIR   the site folder (default: the folder of this program)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --yes        answer Yes to every question
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -h, --help   this help; COMMAND --help shows a command&apos;s options

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commands:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Exit status: 0 done, 1 the job reported an error, 2 usage error.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;brindler-batch --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;brindler-batch %1 --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies every price row of the SOURCE price level to the TARGET level, which no item may use yet, and marks the items of the TARGET level as updated. One transaction on App: an error or a kill leaves App as before, and the same command then does the whole copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds each record&apos;s QUANTITY to the handheld count of the store&apos;s stock balance comparison rows whose code matches, as &quot;B. Import Pda Stock Balance&quot; does. Run stock-balance load first: only the rows it made are counted. The run counts its files in one transaction, each file whole or not at all: a file that fails counts nothing and the run stops there (exit 1), the files before it counted and listed as done; a run cut short (killed, connection lost) counts none, so the same command again counts each file once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files, %2 records, %3 refreshed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files, %2 records, %3 counted into %4 rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the shelf labels of a price level: one label per stock item with a single-unit price row (M_Qty 1, M_OfQty 1) at the level, in PLU code order, with its description, unit price, offer price and dates where an offer applies, PLU code and barcode. The ranges are inclusive; a range end left out is open. The layout is &quot;Shelf Labels.rtm&quot; in the report folder, else the built-in one (A4, 3 x 8 labels of 70 x 37 mm).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest %1 code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest %1 code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the labels to this PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the labels as PNG images (FILE-01.png, ... for several pages).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>labels takes no arguments besides its options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--level is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the shelf labels of a price level for a selection of items (PDF or PNG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>price-runs %1 needs one RUN.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the price runs of the site, newest first: run, job, start, user, host, rows, outcome (committed, rolled-back, interrupted, or open/complete while a run is under way) and the run&apos;s parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the rows of a price run: one line per changed column with its value before and after the run (an inserted or deleted row with every column).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run, as listed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 rows, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 rows put back, %2 deleted, %3 inserted again, %4 left alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takes back a committed price run: puts back the values before the run of every row that still holds the run&apos;s values, deletes the rows it inserted and inserts again the rows it deleted where their key is free, and stamps the items. Rows changed since the run are left alone and listed. The undo is a run of its own, with its journal, in one transaction on App; with STOCK_LOG=T in Setup.ini each changed price is logged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List what undo would do with each row; change nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undone by price run %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the shelf labels of the items whose prices a run changed or inserted, with their prices as they stand now, like the labels command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price level, when the run changed several.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs either --pdf FILE or --png FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journals of the price runs: list them, show one, undo one, print its shelf labels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClosingRepair</name>
    <message>
        <source>Gross Sales = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net Sales = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Data ] : OK !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Data ] : Error !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Data Found !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Data Not Found !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store Code or Terminal Code Empty !<byte value="xd"/>
Please define the code first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Deleting Completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Closing Date Completed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyPriceLevel</name>
    <message>
        <source>No Price Level !<byte value="xd"/>
Please define the price level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records Found in %1 Price Level !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Records Found in %1 Price Level !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating [3]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting Completed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database will be roll back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To do a Copy Price Level, you must follow the condition as 
below :-

1)  The Target Price Level must be a New Price Level.
2)  No Stock Item is using the Target Price Level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please remember ( / keep in mind ) that once the selected 
price level is deleted, it cannot be recovered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Handheld</name>
    <message>
        <source>Processing Completed !<byte value="xd"/>
All records updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Select One From The List !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Shelf !<byte value="xd"/>
Please define the shelf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Exists ! <byte value="xd"/>
Please define other name.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Not Exists ! <byte value="xd"/>
Please check, file not able to create.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># File(s) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Not Found !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not A Prepared Item !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># Record :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trimming Search Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pda Palm Data Report By Shelf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobLock</name>
    <message>
        <source>A closing repair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A stock balance load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A stock import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A sales update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A price level copy or delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A price presetting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A barcode trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already running on this site (%2). Try again when it has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An undo of a price run</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LookupBox</name>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LookupCombo</name>
    <message>
        <source>No lookup table/lookup field specified !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LookupDialog</name>
    <message>
        <source>Trimming Search Record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuFunction</name>
    <message>
        <source>&amp;1. Delete Not Completed Closing Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Delete Not Completed Closing Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;2. Change The Closing Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Change The Closing Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;3. Copy Price Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Copy Price Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;4. Delete Price Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Delete Price Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;5. Price Presetting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5. Price Presetting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;6. Import Stock Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6. Import Stock Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;7. Pda Palm Data Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7. Synchronize Pda Palm Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;8. Pda Stock Balance Comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8. Pda Stock Balance Comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;90. Update Not Completed Sales Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90. Update Not Complete Sales Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>91. Normal PLU Sales Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>92. Trim Multiple Barcode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaintingProgress</name>
    <message>
        <source>Painting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PricePreset</name>
    <message>
        <source>No Price Level !<byte value="xd"/>
Please define the price level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># Of Record Affected : %1<byte value="xd"/>
Are you sure all the setting is correct ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Unit Price % ! <byte value="xd"/>
Please define the unit price %.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database will be roll back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...Updating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...Updating %1 : %2 : %3 : %4...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price Preset Stock Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Records : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A price row was added while the run read the selection. Run it again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceRuns</name>
    <message>
        <source>Cannot write the price-run journal %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the price-run folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the price-run journal %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No price run %1 in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price run %1 left no price to label.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price run %1 changed prices of the levels %2: choose one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price run %1 was not committed (%2): there is nothing to undo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its key is in use again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the row no longer exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds its values from before the run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changed since the run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes are saved; the journal is settled when the job runs next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to undo: each of the %1 rows of price run %2 has changed since the run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo price run %1?<byte value="xd"/>
%2 rows put back, %3 deleted, %4 inserted again; %5 left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo Price Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database will be roll back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a price-run journal line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading Price Run</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceTask</name>
    <message>
        <source>Set Unit Price By %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Mark-Up Margin %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Fixed Unit Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Offer Price By %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Offer Price By -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Fixed Offer Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Price %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark-Up %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Unit Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount (%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount (-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Offer Price</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Fit width</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportWindows</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print to File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SalesRepair</name>
    <message>
        <source>Are You Sure Want to Update Now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SalesUpdateLog</name>
    <message>
        <source>Normal End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 Record Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error End (Read Memo)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SalesUpdateRun</name>
    <message>
        <source>The sales of store %1 are not posted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sales of stores %1 are not posted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Running the update of %1 again finishes them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 store posted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stores posted.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScriptRunner</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating [%1:%1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL Script Cancelled !<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL File Not Found !<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfLabels</name>
    <message>
        <source>from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>until %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No stock item of the selection has a unit price at price level %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SiteBuilder</name>
    <message>
        <source>Cannot create a site in %1: it is a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create a site in %1: the folder is not empty. Choose a new or empty folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating site %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SiteConfig</name>
    <message>
        <source>Site settings file not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site settings file cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: section [%2] has no DATABASE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: section [%2] has no USER</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Program Already Running !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StockBalance</name>
    <message>
        <source>8. Pda Stock Balance Comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;A. Import PC Stock Balance  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;B. Import Pda Stock Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;C. Pda Stock Balance Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;X. Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will capture the latest stock balance. Previous imported <byte value="xd"/>
data will be cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview / Print Pda Stock Balance Report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are You Sure To Process ?<byte value="xd"/>
<byte value="xd"/>
Store : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...Delete Previous Records...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...Open Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...Import Master Data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...Import PC Stock Balance...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...Finished...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Completed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Error !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pda Palm Stock Balance Report</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StockImport</name>
    <message>
        <source>File Not Found !<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Code Empty !<byte value="xd"/>
Please key in the customer code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Record # : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plu Code : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new category </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new department </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>supplier link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>price row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>created </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: code present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped: empty code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: empty description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: duplicate in file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refused </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 would be refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
Line %1 of file %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrimBarcode</name>
    <message>
        <source>Are you sure want to Trim Multiple Barcode?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim Multiple Barcode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserPort</name>
    <message>
        <source>Waiting for other users of the database…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetUserPort</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TLookupComboDg</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgAccess</name>
    <message>
        <source>Access Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgAddSql</name>
    <message>
        <source>SQL Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GDB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note : If you would like to cancel the SQL script, just type &apos;#&apos; in front of the title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgCopyPriceLevel</name>
    <message>
        <source>Source Price Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target Price Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Price Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 price rows deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 price rows copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runs...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgNote</name>
    <message>
        <source>All Task Functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  - For qty [1] of qty [1] items only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Unit Price By %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  - Zero unit price will be ignore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Mark-Up Margin %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  - Zero unit cost will be ignore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Fixed Unit Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  - None.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Offer Price By %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Offer Price By -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Fixed Offer Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgPreviewPrice</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plu Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgPricePreset</name>
    <message>
        <source>Select A Price Level :-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The offer applies between the dates only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The offer applies between the times only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plu Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items selected, %2 price rows saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Labels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgPriceRuns</name>
    <message>
        <source>Price Runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf Labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 put back, %2 deleted, %3 inserted again, %4 left alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo would do: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undone as run %1: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgProgressBar</name>
    <message>
        <source>Progress Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store       : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status      : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgTrimBarcode</name>
    <message>
        <source>Trim Multiple Barcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgUpdate</name>
    <message>
        <source>Updating</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TdlgZClosing</name>
    <message>
        <source>Change To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TfrmLookupDlg</name>
    <message>
        <source>&amp;Search Characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search &amp;By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partial Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Not Found !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TfrmMain</name>
    <message>
        <source>This function is not installed on this build of the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavora POS Brindler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;SQL Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note : Please make sure all the Tavora Applications are closed while you were in Brindler.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavora POS Brindler v</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::TfrmStartLoad</name>
    <message>
        <source>Tavora POS Brindler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::UndoPlanModel</name>
    <message>
        <source>Put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 (run: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values now (as the run left them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why left alone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::handheld::TdlgImportPcStkBal</name>
    <message>
        <source>Select Store :-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Designer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip Zero Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip Zero PdaPalm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items loaded, %2 PC balances read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brand </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Department</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::handheld::TdlgPdaPalm</name>
    <message>
        <source>Data Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Type CLOSE To Exit]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search the items prepared for the stock take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUANTITY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNIT PRICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certify Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Department</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> QUANTITY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPDATED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prior 10 records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next 10 records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::handheld::TdlgPdaPalmFileList</name>
    <message>
        <source>Select Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price Level :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path/Directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy To Import Data Path :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template.dbf Path :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENTER SHELF :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search All Code Without Preparation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No dialog is installed for the mode </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::handheld::TdlgPdaPalmMaintenance</name>
    <message>
        <source>7. Pda Palm Data Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;A. Synchronize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;B. Data Edit     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;C. New Data    </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;X. Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::handheld::TdlgPdaPalmSync</name>
    <message>
        <source># %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::import::FileNameEdit</name>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt *.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::import::TdlgImportStockData</name>
    <message>
        <source>Import Stock Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Into A Price Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Into A Supplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items created, %2 of %3 lines skipped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::posting::StoreTickList</name>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un-Tick All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::posting::TdlgLogFile</name>
    <message>
        <source>Date &amp; Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::posting::TdlgPLUSalesUpdate</name>
    <message>
        <source>Normal PLU Sales Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing Date : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::posting::TdlgSalesUpdate</name>
    <message>
        <source>Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plu Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales QTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales Updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Plu Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales Date Range </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plu Code Not Found!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::posting::TdlgSelectStore</name>
    <message>
        <source>Select Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::report::ReportDesigner</name>
    <message>
        <source>Report Designer - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left, Top :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width, Height :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the column </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sum of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its text, {page} and {pages} filled in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the changes to the report layout ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns, Rows :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label Width, Height :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap Across, Down :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the barcode of the column </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindler::report::ReportPrintDialog</name>
    <message>
        <source>Print to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a file name !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
