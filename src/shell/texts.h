/*
 * Keeps the texts in two macro lists and turns them into callable functions. Each list takes a
 * macro X and applies it to a name and an English text, so the same entries can be expanded again
 * for another purpose: declarations here, definitions and the key table in texts.cpp. A call
 * passes its key, its English text and the language to lookUpText, which asks the platform layer
 * for the answer. add_message_ is declared by hand because it puts an address into the text after
 * the look-up. The lists stay defined after this header, since texts.cpp needs them.
 */
#pragma once
// The program's localised texts: one function per key, named as the key (ZQ::refresh_reviews_ looks up
// "ZQ.refresh_reviews_"). Every call looks the text up in the running localisation (or in `lang` when it
// is given) and falls back to the English text built in here. Nothing is cached.

#include <QList>
#include <QString>

// X(name, English text): the key is "ZQ." followed by the name.
#define ZQ_TEXTS(X) \
    X(author_, "Author") \
    X(title_, "Title") \
    X(add_an_application_, "Add an application.") \
    X(remove_, "Remove") \
    X(remove_application_, "Remove application") \
    X(remove_the_application_, "Remove the application.") \
    X(artist_, "Artist") \
    X(price_, "Price") \
    X(add_, "Add") \
    X(seller_, "Seller") \
    X(application_, "Application") \
    X(application_bundle_, "Application bundle") \
    X(application_category_, "Application category") \
    X(application_id_, "Application id") \
    X(application_price_, "Application price") \
    X(application_release_date_, "Application release date") \
    X(ratings_, "Ratings") \
    X(reviews_, "Vurovas") \
    X(export_, "Export") \
    X(export_application_, "Export application") \
    X(export_reviews_, "Export reviews") \
    X(export_reviews_from_, "Export review from") \
    X(refresh_reviews_, "Refresh reviews") \
    X(refresh_, "Refresh") \
    X(refresh_application_, "Refresh application") \
    X(graph_pie_, "Pie") \
    X(graph_bar_, "Bar") \
    X(refresh_reviews_application_1_, "Refresh reviews of the application.") \
    X(application_category_1, "Category :") \
    X(application_title_1, "Title :") \
    X(vurova_fetching_, "Fetching :") \
    X(vurova_process_, "Process :") \
    X(cancel_, "Cancel") \
    X(activity_, "Activity") \
    X(details_, "Details") \
    X(remove_all_applications_, "Remove all applications") \
    X(applications_list_, "Applications") \
    X(export_author_list_, "Export authors listing") \
    X(export_reviews_from_1_, "Export review") \
    X(stars_5_, "5 Stars :") \
    X(stars_4_, "4 Stars :") \
    X(stars_3_, "3 Stars :") \
    X(stars_2_, "2 Stars :") \
    X(stars_1_, "1 Star :") \
    X(message_remove_all_title, "Remove all applications from the list ?") \
    X(message_remove_all_, "Are you sure you want to remove all applications from the list ?") \
    X(message_remove_title_1, "Remove the application ") \
    X(message_remove_title_2, " from the list ?") \
    X(message_remove_, "Are you sure you want to remove the application ") \
    X(message_chart_title, "You can't create a chart.") \
    X(message_chart_, "You can't create a chart because there is no ratings.") \
    X(message_export_vurova_, "Your application must contains at least one review for exportation.") \
    X(message_export_, "Exportation impossible.") \
    X(message_app_, "You should add an application by clicking the Add button.") \
    X(message_app_title, "No application ?") \
    X(message_del_title, "Removal impossible.") \
    X(message_ref_title, "Infeasible refresh.") \
    X(message_vurova_user_title_, "You can't obtain author details.") \
    X(message_vurova_user_, "You can't obtain author details because there is no review.") \
    X(message_ref_app, "Before refreshing reviews for an application, you should add an application.") \
    X(message_user_title_, "Author's review unselected.") \
    X(message_user_, "You must select an author to read its data.") \
    X(message_vurova_user_export_, "You must select an author to export his review.") \
    X(entry_, "entry") \
    X(entry_1, "entries") \
    X(author_1, "Authors") \
    X(reviews_1, "Vurova") \
    X(app_title_, "Title : ") \
    X(app_country_, "Country : ") \
    X(app_author_, "Author : ") \
    X(app_rating_, "Rating : ") \
    X(app_store_, "Store : ") \
    X(app_search_, "Search") \
    X(app_search_row_, "Search %1") \
    X(app_tools_, "Tools") \
    X(app_releasenotes, "Release notes") \
    X(app_minimum_os_, "Minimum OS Version") \
    X(app_filewrapper, "File Wrapper") \
    X(app_file_size, "File size") \
    X(app_seller_url, "Seller URL") \
    X(app_age, "Age bracket") \
    X(message_export_vurova_1, "Your application must contains reviews to export authors list.") \
    X(refresh_again_, "Do you want to fetch reviews from all stores again ?") \
    X(id_, " idle.") \
    X(error_, "There is an error !") \
    X(copy_country_, "Copy the country") \
    X(copy_store_, "Copy the url of the store") \
    X(error_no_id_, "The identifier was not provided.") \
    X(error_no_already, " is already in the database.") \
    X(error_no_code, "There is an error with the identifier you provided. The identifier ") \
    X(error_no_code1, " doesn't exist.") \
    X(application_1, "The application ") \
    X(no_vurova_for_, "No reviews obtained for the application ") \
    X(vurova_extracted_, " review extracted for application ") \
    X(vurova_extracted_1, " reviews extracted for application ") \
    X(id_refreshing1, " refreshing.") \
    X(id_creating_application1, " creating.") \
    X(id_fetching1, " fetching.") \
    X(id_creating_reviews1, " creating.") \
    X(add_title_, "Add your application by its identifier.") \
    /* add_message_ is built with the example store page: see texts.cpp */ \
    X(add_fetching_, "Fetching...") \
    X(app_remove_reviews, "Ask Apple to remove this review.") \
    X(app_howto, "How to proceed") \
    X(app_notice, "- Click \"contact us\"\n- Copy the store URL.\n- Copy the country.\n- Copy the review.\n- Provide a good explanation.") \
    X(app_status, "Apple System Status") \
    X(about_, "About Vurova Quorvane") \
    X(palvix_twitter, "Palvix Twitter") \
    X(palvix_support, "Palvix Support") \
    X(tools_, "Tools") \
    X(file_menu_mnemonic, "F") \
    X(edit_menu_mnemonic, "E") \
    X(view_menu_mnemonic, "V") \
    X(tools_menu_mnemonic, "T") \
    X(help_menu_mnemonic, "H") \
    X(add_an_application_1, "Add an application") \
    X(refresh_again_1, "Do you want to fetch application again ?") \
    X(stop_, "Stop") \
    X(preferences_, "Preferences") \
    X(logs_, "Logs") \
    X(pref_http_proxy_, "HTTP Proxy") \
    X(pref_http_proxy_adress, "IP address") \
    X(preferences_1, "Preferences...") \
    X(pref_number_max, "Maximum number of pages") \
    X(pref_reset_, "Reset") \
    X(pref_reset_pref, "Reset preferences") \
    X(pref_reset_logs, "Reset logs") \
    X(pref_parameters_, "Parameters") \
    X(pref_network_, "Network") \
    X(country_, "Country") \
    X(status_, "Status") \
    X(bug_xml, "XML bug") \
    X(bug_json, "Json bug") \
    X(message_logs_, "There is no logs to remove.") \
    X(message_remove_logs_, "Are you sure you want to remove logs ?") \
    X(message_remove_logs_title, "Remove all logs ?") \
    X(extraction_, "Extraction") \
    X(logs_fetch_h10, "Fetching / HTTP 1.0") \
    X(logs_fetch_h10_proxy, "Fetching / HTTP 1.0 / Proxy") \
    X(logs_fetch_h11, "Fetching / HTTP 1.1") \
    X(logs_download_h11, "Downloading / HTTP 1.1") \
    X(logs_download_h10, "Downloading / HTTP 1.0") \
    X(logs_download_h10_proxy, "Downloading / HTTP 1.0 / Proxy") \
    X(method_title_, "Method") \
    X(quit_title_, "Do you want to quit the application Vurova Quorvane?") \
    X(quit_message_, "Are you sure you want to quit the application Vurova Quorvane during the fetching of reviews ?") \
    X(app_refresh_, "refreshed.") \
    X(lang, "us") \
    X(app_add_, "added.") \
    X(country_main_, "Main country") \
    X(message_export_logs_, "There is no logs to export.") \
    X(country_code, "Country code") \
    X(vurova_number_1, "Number of Vurovas") \
    X(ratings_1, "Average ratings") \
    X(by_, "By") \
    X(data_mining_, "Data Mining") \
    X(data_mining_export_, "Export the Data Mining") \
    X(data_mining_export_file_, "Mining") \
    X(world_map_, "World Map") \
    X(final_score_, "Final score : ") \
    X(total_sum_, "Total sum : ") \
    X(countries_number_, "Countries : ") \
    X(number_ratings_, "Ratings : ") \
    X(data_mining_1, "Datas") \
    X(color_, "Color") \
    X(color_ratings_1, "The ratings") \
    X(color_reviews_1, "The reviews") \
    X(message_data_title, "You can't do data mining.") \
    X(message_data_, "You can't do data mining because there is no ratings.") \
    X(message_data_1, "You can't do data mining because there is no datas.") \
    X(graph_line_, "Line") \
    X(message_export_data_, "There is no data to export.") \
    X(data_mining_export_2, "You can't export data mining because there is no datas.") \
    X(log_, "Log") \
    X(export_log_, "Export log") \
    X(export_logs_, "Export logs") \
    X(delete_all_reviews_, "Delete all reviews") \
    X(delete_all_reviews_from_, "Delete all reviews from the application") \
    X(delete_all_reviews_no, "There is no reviews to delete.") \
    X(delete_all_reviews_sure, "Remove all reviews ?") \
    X(delete_all_reviews_conf, "Do you want to remove all the reviews from the list?") \
    X(support_the_project, "Donate to the Vurova Quorvane project") \
    X(site_u, "0") \
    X(twitter_, "Vurova Quorvane Twitter") \
    X(website_, "Vurova Quorvane Website") \
    X(message_busy_title, "Please wait.") \
    X(message_busy_, "This command is not available while reviews are being fetched or an application is being added or refreshed.") \
    X(message_save_title, "The file could not be saved.") \
    X(message_read_title, "The file could not be read.") \
    X(error_no_answer, "The store did not answer. Check the network connection and the proxy settings.") \
    X(error_bad_answer, "The answer of the store could not be read.") \
    X(error_artwork, "The artwork of the application could not be downloaded or stored.") \
    X(message_unreachable_title, "The store could not be reached.") \
    X(message_unreachable_, "No store answered the request for reviews. Check the network connection, the store address and the proxy settings. The reviews listed before are kept.") \
    X(message_no_reviews_title, "The store gave no reviews.") \
    X(message_no_reviews_refused, "The store refused the requests.") \
    X(message_no_reviews_failed, "Page downloads failed or did not end.") \
    X(message_no_reviews_unreadable, "Answers of the store could not be read.") \
    X(message_no_reviews_stopped, "The fetch was stopped before any store answered.") \
    X(message_no_reviews_stopped_incomplete, "The fetch was stopped before any store had sent all its reviews.") \
    X(message_no_reviews_kept, "The reviews listed before are kept.") \
    X(notice_store_incomplete, "1 store did not complete: its reviews listed before are kept.") \
    X(notice_stores_incomplete, "%1 stores did not complete: their reviews listed before are kept.") \
    X(notice_log_lists_them, "The activity log lists them.") \
    X(notice_log_was_closed, "Open Tools > Logs before a fetch to have them listed.") \
    X(message_fetch_error_title, "The review fetch stopped on an error.") \
    X(message_fetched_reviews_kept, "The reviews fetched are saved and listed.") \
    X(error_proxy_port, "The proxy port \"") \
    X(error_proxy_port1, "\" is not a port number from 1 to 65535. Correct it in the preferences, or turn the proxy off.") \
    X(error_proxy_address, "The proxy address is empty. Enter the proxy's IP address in the preferences, or turn the proxy off.") \
    X(message_proxy_title, "The proxy cannot be used.") \
    X(error_time_limit, "No answer came in time: the time limit was reached.") \
    X(error_certificate, "The certificate of the server was refused: the connection is not secure.") \
    X(error_too_large, "The answer is larger than the program accepts.") \
    X(error_answer_member_1, "The answer of the store has no usable \"") \
    X(error_answer_member_2, "\" field.") \
    X(error_other_app_1, "The answer of the store is about the application ") \
    X(error_other_app_2, ", not this one.") \
    X(artwork_no_address_, "The store gave no address for it.") \
    X(artwork_not_web_, "Its address is not an http or https address: ") \
    X(artwork_no_answer_, "Its server did not answer.") \
    X(artwork_not_picture_, "What its address gave is not a picture.") \
    X(artwork_not_saved_, "It could not be saved: ") \
    X(artwork_later_, " Refresh application downloads it later.") \
    X(message_delete_failed, "Some files could not be deleted.") \
    X(message_open_failed, "The web page could not be opened.") \
    X(message_export_form_, "The name of an export file must end in .xml or .txt.") \
    X(file_type_xml_, "XML File (*.xml)") \
    X(file_type_txt_, "TXT File (*.txt)") \
    X(xml_not_well_formed, "is not well-formed XML: %1 (at byte %2).") \
    X(xml_fault_tag, "a tag is of no known kind") \
    X(xml_fault_instruction, "a processing instruction or the XML declaration is malformed") \
    X(xml_fault_comment, "a comment is malformed") \
    X(xml_fault_cdata, "a CDATA section is malformed") \
    X(xml_fault_doctype, "the document type declaration is malformed") \
    X(xml_fault_text, "a text or a reference in it is malformed") \
    X(xml_fault_start_tag, "a start tag is malformed") \
    X(xml_fault_attribute, "an attribute is malformed") \
    X(xml_fault_end_tag, "an end tag is malformed") \
    X(xml_fault_mismatch, "an end tag does not close the element that is open, or an element is not closed") \
    X(xml_fault_no_root, "it has no root element") \
    X(xml_fault_memory, "not enough memory was left to read it") \
    X(xml_fault_other, "the XML reader failed") \
    X(file_named_, "The file \"%1\" %2") \
    X(file_kept_as_, "It has been kept as \"%1\"; nothing was loaded from it.") \
    X(file_not_kept_, "It could not be set aside (%1); nothing was loaded from it.") \
    X(preferences_not_kept_, "It could not be set aside (%1); nothing was loaded from it, and it is left as it is when the program ends.") \
    X(aside_no_free_name, "no free name was found") \
    X(aside_refused, "the data folder refused the new name") \
    X(save_old_kept, " Any earlier version of the file is unchanged.") \
    X(index_left_out_title, "Some applications of \"%1\" were not loaded.") \
    X(index_left_out_, "Their identifiers are not numbers of 1 to 18 digits: %1. %2") \
    X(index_kept_as_, "The file has been kept as \"%1\".") \
    X(index_not_kept_, "No copy of the file could be kept (%1).") \
    X(file_not_deleted_, "The file \"%1\" could not be deleted.") \
    X(log_page_refused, "Only the page files of the data folder are opened from the log; \"%1\" is not one.") \
    X(log_page_not_opened, "The page file was not opened.") \
    X(error_not_utf8, "is not valid UTF-8 text (at byte %1).") \
    X(message_running_title, "Vurova Quorvane is already running.") \
    X(message_running_, "Another copy of the program is using its data folder \"%1\". This copy ends without changing any file.") \
    X(message_locked_title, "The data folder is locked.") \
    X(message_lock_elsewhere_, "The lock file \"%1\" was made by a copy of the program on the computer \"%2\". Whether that copy still runs cannot be checked from here, and the lock does not expire. When no copy of the program runs on that computer, remove this file and start the program again.") \
    X(message_lock_unreadable_, "The lock file \"%1\" cannot be read, so it cannot be told whether a copy of the program still uses the data folder. When no copy of the program runs, remove this file and start the program again.") \
    X(message_lock_failed_title, "The data folder cannot be used.") \
    X(message_lock_failed_, "The lock file \"%1\" could not be made: the data folder \"%2\" cannot be created or written. The program ends without changing any file.") \
    X(sidebar_, "Application sidebar") \

// X(name, English text): the key is the name followed by ".LocalizedText". The menu titles and the
// standard Edit items are looked up like the module's texts.
#define ZQ_FRAMEWORK_TEXTS(X) \
    X(MenuItemFileMenu, "File") \
    X(MenuItemEditMenu, "Edit") \
    X(MenuItemViewMenu, "View") \
    X(MenuItemHelpMenu, "Help") \
    X(CocoaMenuItemUndo, "Undo") \
    X(CocoaMenuItemCut, "Cut") \
    X(CocoaMenuItemCopy, "Copy") \
    X(CocoaMenuItemPaste, "Paste") \
    X(CocoaMenuItemDelete, "Delete") \
    X(CocoaMenuItemSelectAll, "Select All")

namespace ZQ {

#define ZQ_DECLARE_TEXT(name, english) QString name(const QString &lang = QString());
ZQ_TEXTS(ZQ_DECLARE_TEXT)
#undef ZQ_DECLARE_TEXT

// "As a third party developper ..." with the example store page address in it.
QString add_message_(const QString &lang = QString());

// One look-up: the text of `key` in `lang` (empty: the running localisation), else `english`.
QString lookUpText(const QString &key, const QString &english, const QString &lang = QString());

// One row of the table that allTextKeys returns. The rows are filled by position in braces, key
// first and English text second. Both members are of the same type, so swapping their order here
// would still compile and would silently exchange keys and texts in the whole table. A row carries
// no language and no translation: the table is the same whichever localisation is running. Rows
// own their strings, so a caller may keep or change the returned list without affecting later
// look-ups.
struct TextKey {
    // The exact string given to the look-up, prefix or suffix included: "ZQ.refresh_" for a text
    // of the first list, "MenuItemFileMenu.LocalizedText" for one of the second, and whatever key
    // the platform layer reports for its own texts. The key, not the English text, tells entries
    // apart. For instance id_creating_application1 and id_creating_reviews1 both read " creating."
    // but have separate keys, so a translation can word them differently; merging entries because
    // their English is equal would take that away.
    QString key;
    // The fallback as it is passed to the look-up, before anything is filled in. Markers such as
    // "%1" and "%2" are still in it, and apart from add_message_ the text functions return them
    // unfilled too, so their caller has to supply the values: xml_not_well_formed with "a comment
    // is malformed" and 17 reads "is not well-formed XML: a comment is malformed (at byte 17)."
    // Spaces at the ends count as well: message_remove_title_1 ends with one and
    // message_remove_title_2 starts with one, so a name can be put between them. The text of
    // site_u is a value, not wording: siteBase compares it with digits.
    QString english;
};
// Every key the program looks up (the platform layer's texts included), with its English text.
QList<TextKey> allTextKeys();

} // namespace ZQ

// Each entry becomes a struct with a single static function, called as
// MenuItemFileMenu::LocalizedText() without creating an object. The struct's name is quoted to
// form the key, so renaming it changes the key just as in the first list. The structs hold no
// data; they only give each text a scope of its own, which lets all these functions share the name
// LocalizedText. As above, the default argument belongs to this declaration and is not repeated in
// the definition.
#define ZQ_DECLARE_FRAMEWORK_TEXT(name, english)                                                   \
    struct name {                                                                                  \
        static QString LocalizedText(const QString &lang = QString());                           \
    };
// Expanded after namespace ZQ is closed, so these structs are global and their names must not
// clash with other global types in any file that includes this header. A name entered twice
// already fails here, because a struct cannot be defined twice, whereas the first list reports it
// only in texts.cpp. Adding an entry to ZQ_FRAMEWORK_TEXTS is enough to get the struct, its
// function body and its row in allTextKeys. The last entry of that list has no backslash, so a new
// one placed after it needs a backslash added to the line before.
ZQ_FRAMEWORK_TEXTS(ZQ_DECLARE_FRAMEWORK_TEXT)
#undef ZQ_DECLARE_FRAMEWORK_TEXT
