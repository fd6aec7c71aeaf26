<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>ZQ</name>
    <message>
        <source>ZQ.author_</source>
        <extracomment>Author</extracomment>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>ZQ.title_</source>
        <extracomment>Title</extracomment>
        <translation>Titre</translation>
    </message>
    <message>
        <source>ZQ.add_an_application_</source>
        <extracomment>Add an application.</extracomment>
        <translation>Ajouter une application.</translation>
    </message>
    <message>
        <source>ZQ.remove_</source>
        <extracomment>Remove</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>ZQ.remove_application_</source>
        <extracomment>Remove application</extracomment>
        <translation>Supprimer l'application</translation>
    </message>
    <message>
        <source>ZQ.remove_the_application_</source>
        <extracomment>Remove the application.</extracomment>
        <translation>Supprimer l'application.</translation>
    </message>
    <message>
        <source>ZQ.artist_</source>
        <extracomment>Artist</extracomment>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>ZQ.price_</source>
        <extracomment>Price</extracomment>
        <translation>Prix</translation>
    </message>
    <message>
        <source>ZQ.add_</source>
        <extracomment>Add</extracomment>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>ZQ.seller_</source>
        <extracomment>Seller</extracomment>
        <translation>Vendeur</translation>
    </message>
    <message>
        <source>ZQ.application_</source>
        <extracomment>Application</extracomment>
        <translation>Application</translation>
    </message>
    <message>
        <source>ZQ.application_bundle_</source>
        <extracomment>Application bundle</extracomment>
        <translation>Paquet de l'application</translation>
    </message>
    <message>
        <source>ZQ.application_category_</source>
        <extracomment>Application category</extracomment>
        <translation>Catégorie de l'application</translation>
    </message>
    <message>
        <source>ZQ.application_id_</source>
        <extracomment>Application id</extracomment>
        <translation>Identifiant de l'application</translation>
    </message>
    <message>
        <source>ZQ.application_price_</source>
        <extracomment>Application price</extracomment>
        <translation>Prix de l'application</translation>
    </message>
    <message>
        <source>ZQ.application_release_date_</source>
        <extracomment>Application release date</extracomment>
        <translation>Date de sortie de l'application</translation>
    </message>
    <message>
        <source>ZQ.ratings_</source>
        <extracomment>Ratings</extracomment>
        <translation>Notes</translation>
    </message>
    <message>
        <source>ZQ.reviews_</source>
        <extracomment>Vurovas</extracomment>
        <translation>Vurovas</translation>
    </message>
    <message>
        <source>ZQ.export_</source>
        <extracomment>Export</extracomment>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>ZQ.export_application_</source>
        <extracomment>Export application</extracomment>
        <translation>Exporter l'application</translation>
    </message>
    <message>
        <source>ZQ.export_reviews_</source>
        <extracomment>Export reviews</extracomment>
        <translation>Exporter les avis</translation>
    </message>
    <message>
        <source>ZQ.export_reviews_from_</source>
        <extracomment>Export review from</extracomment>
        <translation>Exporter l'avis de</translation>
    </message>
    <message>
        <source>ZQ.refresh_reviews_</source>
        <extracomment>Refresh reviews</extracomment>
        <translation>Actualiser les avis</translation>
    </message>
    <message>
        <source>ZQ.refresh_</source>
        <extracomment>Refresh</extracomment>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>ZQ.refresh_application_</source>
        <extracomment>Refresh application</extracomment>
        <translation>Actualiser l'application</translation>
    </message>
    <message>
        <source>ZQ.graph_pie_</source>
        <extracomment>Pie</extracomment>
        <translation>Secteurs</translation>
    </message>
    <message>
        <source>ZQ.graph_bar_</source>
        <extracomment>Bar</extracomment>
        <translation>Barres</translation>
    </message>
    <message>
        <source>ZQ.refresh_reviews_application_1_</source>
        <extracomment>Refresh reviews of the application.</extracomment>
        <translation>Actualiser les avis de l'application.</translation>
    </message>
    <message>
        <source>ZQ.application_category_1</source>
        <extracomment>Category :</extracomment>
        <translation>Catégorie :</translation>
    </message>
    <message>
        <source>ZQ.application_title_1</source>
        <extracomment>Title :</extracomment>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>ZQ.vurova_fetching_</source>
        <extracomment>Fetching :</extracomment>
        <translation>Récupération :</translation>
    </message>
    <message>
        <source>ZQ.vurova_process_</source>
        <extracomment>Process :</extracomment>
        <translation>Traitement :</translation>
    </message>
    <message>
        <source>ZQ.cancel_</source>
        <extracomment>Cancel</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>ZQ.activity_</source>
        <extracomment>Activity</extracomment>
        <translation>Activité</translation>
    </message>
    <message>
        <source>ZQ.details_</source>
        <extracomment>Details</extracomment>
        <translation>Détails</translation>
    </message>
    <message>
        <source>ZQ.remove_all_applications_</source>
        <extracomment>Remove all applications</extracomment>
        <translation>Supprimer toutes les applications</translation>
    </message>
    <message>
        <source>ZQ.applications_list_</source>
        <extracomment>Applications</extracomment>
        <translation>Applications</translation>
    </message>
    <message>
        <source>ZQ.export_author_list_</source>
        <extracomment>Export authors listing</extracomment>
        <translation>Exporter la liste des auteurs</translation>
    </message>
    <message>
        <source>ZQ.export_reviews_from_1_</source>
        <extracomment>Export review</extracomment>
        <translation>Exporter l'avis</translation>
    </message>
    <message>
        <source>ZQ.stars_5_</source>
        <extracomment>5 Stars :</extracomment>
        <translation>5 étoiles :</translation>
    </message>
    <message>
        <source>ZQ.stars_4_</source>
        <extracomment>4 Stars :</extracomment>
        <translation>4 étoiles :</translation>
    </message>
    <message>
        <source>ZQ.stars_3_</source>
        <extracomment>3 Stars :</extracomment>
        <translation>3 étoiles :</translation>
    </message>
    <message>
        <source>ZQ.stars_2_</source>
        <extracomment>2 Stars :</extracomment>
        <translation>2 étoiles :</translation>
    </message>
    <message>
        <source>ZQ.stars_1_</source>
        <extracomment>1 Star :</extracomment>
        <translation>1 étoile :</translation>
    </message>
    <message>
        <source>ZQ.message_remove_all_title</source>
        <extracomment>Remove all applications from the list ?</extracomment>
        <translation>Supprimer toutes les applications de la liste ?</translation>
    </message>
    <message>
        <source>ZQ.message_remove_all_</source>
        <extracomment>Are you sure you want to remove all applications from the list ?</extracomment>
        <translation>Voulez-vous vraiment supprimer toutes les applications de la liste ?</translation>
    </message>
    <message>
        <source>ZQ.message_remove_title_1</source>
        <extracomment>Remove the application </extracomment>
        <translation>Supprimer l'application </translation>
    </message>
    <message>
        <source>ZQ.message_remove_title_2</source>
        <extracomment> from the list ?</extracomment>
        <translation> de la liste ?</translation>
    </message>
    <message>
        <source>ZQ.message_remove_</source>
        <extracomment>Are you sure you want to remove the application </extracomment>
        <translation>Voulez-vous vraiment supprimer l'application </translation>
    </message>
    <message>
        <source>ZQ.message_chart_title</source>
        <extracomment>You can't create a chart.</extracomment>
        <translation>Impossible de créer un graphique.</translation>
    </message>
    <message>
        <source>ZQ.message_chart_</source>
        <extracomment>You can't create a chart because there is no ratings.</extracomment>
        <translation>Impossible de créer un graphique car il n'y a aucune note.</translation>
    </message>
    <message>
        <source>ZQ.message_export_vurova_</source>
        <extracomment>Your application must contains at least one review for exportation.</extracomment>
        <translation>Votre application doit contenir au moins un avis pour l'exportation.</translation>
    </message>
    <message>
        <source>ZQ.message_export_</source>
        <extracomment>Exportation impossible.</extracomment>
        <translation>Exportation impossible.</translation>
    </message>
    <message>
        <source>ZQ.message_app_</source>
        <extracomment>You should add an application by clicking the Add button.</extracomment>
        <translation>Ajoutez une application en cliquant sur le bouton Ajouter.</translation>
    </message>
    <message>
        <source>ZQ.message_app_title</source>
        <extracomment>No application ?</extracomment>
        <translation>Aucune application ?</translation>
    </message>
    <message>
        <source>ZQ.message_del_title</source>
        <extracomment>Removal impossible.</extracomment>
        <translation>Suppression impossible.</translation>
    </message>
    <message>
        <source>ZQ.message_ref_title</source>
        <extracomment>Infeasible refresh.</extracomment>
        <translation>Actualisation impossible.</translation>
    </message>
    <message>
        <source>ZQ.message_vurova_user_title_</source>
        <extracomment>You can't obtain author details.</extracomment>
        <translation>Impossible d'obtenir les détails de l'auteur.</translation>
    </message>
    <message>
        <source>ZQ.message_vurova_user_</source>
        <extracomment>You can't obtain author details because there is no review.</extracomment>
        <translation>Impossible d'obtenir les détails de l'auteur car il n'y a aucun avis.</translation>
    </message>
    <message>
        <source>ZQ.message_ref_app</source>
        <extracomment>Before refreshing reviews for an application, you should add an application.</extracomment>
        <translation>Avant d'actualiser les avis d'une application, ajoutez une application.</translation>
    </message>
    <message>
        <source>ZQ.message_user_title_</source>
        <extracomment>Author's review unselected.</extracomment>
        <translation>Aucun avis d'auteur sélectionné.</translation>
    </message>
    <message>
        <source>ZQ.message_user_</source>
        <extracomment>You must select an author to read its data.</extracomment>
        <translation>Sélectionnez un auteur pour lire ses données.</translation>
    </message>
    <message>
        <source>ZQ.message_vurova_user_export_</source>
        <extracomment>You must select an author to export his review.</extracomment>
        <translation>Sélectionnez un auteur pour exporter son avis.</translation>
    </message>
    <message>
        <source>ZQ.entry_</source>
        <extracomment>entry</extracomment>
        <translation>entrée</translation>
    </message>
    <message>
        <source>ZQ.entry_1</source>
        <extracomment>entries</extracomment>
        <translation>entrées</translation>
    </message>
    <message>
        <source>ZQ.author_1</source>
        <extracomment>Authors</extracomment>
        <translation>Auteurs</translation>
    </message>
    <message>
        <source>ZQ.reviews_1</source>
        <extracomment>Vurova</extracomment>
        <translation>Vurova</translation>
    </message>
    <message>
        <source>ZQ.app_title_</source>
        <extracomment>Title : </extracomment>
        <translation>Titre : </translation>
    </message>
    <message>
        <source>ZQ.app_country_</source>
        <extracomment>Country : </extracomment>
        <translation>Pays : </translation>
    </message>
    <message>
        <source>ZQ.app_author_</source>
        <extracomment>Author : </extracomment>
        <translation>Auteur : </translation>
    </message>
    <message>
        <source>ZQ.app_rating_</source>
        <extracomment>Rating : </extracomment>
        <translation>Note : </translation>
    </message>
    <message>
        <source>ZQ.app_store_</source>
        <extracomment>Store : </extracomment>
        <translation>Boutique : </translation>
    </message>
    <message>
        <source>ZQ.app_search_</source>
        <extracomment>Search</extracomment>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>ZQ.app_search_row_</source>
        <extracomment>Search %1</extracomment>
        <translation>Rechercher %1</translation>
    </message>
    <message>
        <source>ZQ.app_tools_</source>
        <extracomment>Tools</extracomment>
        <translation>Outils</translation>
    </message>
    <message>
        <source>ZQ.app_releasenotes</source>
        <extracomment>Release notes</extracomment>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>ZQ.app_minimum_os_</source>
        <extracomment>Minimum OS Version</extracomment>
        <translation>Version minimale du système</translation>
    </message>
    <message>
        <source>ZQ.app_filewrapper</source>
        <extracomment>File Wrapper</extracomment>
        <translation>Conteneur de fichiers</translation>
    </message>
    <message>
        <source>ZQ.app_file_size</source>
        <extracomment>File size</extracomment>
        <translation>Taille du fichier</translation>
    </message>
    <message>
        <source>ZQ.app_seller_url</source>
        <extracomment>Seller URL</extracomment>
        <translation>URL du vendeur</translation>
    </message>
    <message>
        <source>ZQ.app_age</source>
        <extracomment>Age bracket</extracomment>
        <translation>Tranche d'âge</translation>
    </message>
    <message>
        <source>ZQ.message_export_vurova_1</source>
        <extracomment>Your application must contains reviews to export authors list.</extracomment>
        <translation>Votre application doit contenir des avis pour exporter la liste des auteurs.</translation>
    </message>
    <message>
        <source>ZQ.refresh_again_</source>
        <extracomment>Do you want to fetch reviews from all stores again ?</extracomment>
        <translation>Voulez-vous récupérer à nouveau les avis de toutes les boutiques ?</translation>
    </message>
    <message>
        <source>ZQ.id_</source>
        <extracomment> idle.</extracomment>
        <translation> inactif.</translation>
    </message>
    <message>
        <source>ZQ.error_</source>
        <extracomment>There is an error !</extracomment>
        <translation>Une erreur est survenue !</translation>
    </message>
    <message>
        <source>ZQ.copy_country_</source>
        <extracomment>Copy the country</extracomment>
        <translation>Copier le pays</translation>
    </message>
    <message>
        <source>ZQ.copy_store_</source>
        <extracomment>Copy the url of the store</extracomment>
        <translation>Copier l'URL de la boutique</translation>
    </message>
    <message>
        <source>ZQ.error_no_id_</source>
        <extracomment>The identifier was not provided.</extracomment>
        <translation>L'identifiant n'a pas été fourni.</translation>
    </message>
    <message>
        <source>ZQ.error_no_already</source>
        <extracomment> is already in the database.</extracomment>
        <translation> est déjà dans la base de données.</translation>
    </message>
    <message>
        <source>ZQ.error_no_code</source>
        <extracomment>There is an error with the identifier you provided. The identifier </extracomment>
        <translation>L'identifiant que vous avez fourni comporte une erreur. L'identifiant </translation>
    </message>
    <message>
        <source>ZQ.error_no_code1</source>
        <extracomment> doesn't exist.</extracomment>
        <translation> n'existe pas.</translation>
    </message>
    <message>
        <source>ZQ.application_1</source>
        <extracomment>The application </extracomment>
        <translation>L'application </translation>
    </message>
    <message>
        <source>ZQ.no_vurova_for_</source>
        <extracomment>No reviews obtained for the application </extracomment>
        <translation>Aucun avis obtenu pour l'application </translation>
    </message>
    <message>
        <source>ZQ.vurova_extracted_</source>
        <extracomment> review extracted for application </extracomment>
        <translation> avis extrait pour l'application </translation>
    </message>
    <message>
        <source>ZQ.vurova_extracted_1</source>
        <extracomment> reviews extracted for application </extracomment>
        <translation> avis extraits pour l'application </translation>
    </message>
    <message>
        <source>ZQ.id_refreshing1</source>
        <extracomment> refreshing.</extracomment>
        <translation> actualisation.</translation>
    </message>
    <message>
        <source>ZQ.id_creating_application1</source>
        <extracomment> creating.</extracomment>
        <translation> création.</translation>
    </message>
    <message>
        <source>ZQ.id_fetching1</source>
        <extracomment> fetching.</extracomment>
        <translation> récupération.</translation>
    </message>
    <message>
        <source>ZQ.id_creating_reviews1</source>
        <extracomment> creating.</extracomment>
        <translation> création des avis.</translation>
    </message>
    <message>
        <source>ZQ.add_title_</source>
        <extracomment>Add your application by its identifier.</extracomment>
        <translation>Ajoutez votre application par identifiant.</translation>
    </message>
    <message>
        <source>ZQ.add_message_</source>
        <extracomment>As a third party developper you already have applications inside the Mac App Store or App Store.

Adding an application by its identifier is as easy as taking your id. For example using "%1" and taking the last digits.</extracomment>
        <translation>En tant que développeur tiers, vous avez déjà des applications dans le Mac App Store ou l'App Store.

Ajouter une application par son identifiant est aussi simple que de prendre votre identifiant. Par exemple, avec "%1", prenez les derniers chiffres.</translation>
    </message>
    <message>
        <source>ZQ.add_fetching_</source>
        <extracomment>Fetching...</extracomment>
        <translation>Récupération...</translation>
    </message>
    <message>
        <source>ZQ.app_remove_reviews</source>
        <extracomment>Ask Apple to remove this review.</extracomment>
        <translation>Demander à Apple de supprimer cet avis.</translation>
    </message>
    <message>
        <source>ZQ.app_howto</source>
        <extracomment>How to proceed</extracomment>
        <translation>Comment procéder</translation>
    </message>
    <message>
        <source>ZQ.app_notice</source>
        <extracomment>- Click "contact us"
- Copy the store URL.
- Copy the country.
- Copy the review.
- Provide a good explanation.</extracomment>
        <translation>- Cliquez sur "contactez-nous"
- Copiez l'URL de la boutique.
- Copiez le pays.
- Copiez l'avis.
- Donnez une bonne explication.</translation>
    </message>
    <message>
        <source>ZQ.app_status</source>
        <extracomment>Apple System Status</extracomment>
        <translation>État des systèmes Apple</translation>
    </message>
    <message>
        <source>ZQ.about_</source>
        <extracomment>About Vurova Quorvane</extracomment>
        <translation>À propos de Vurova Quorvane</translation>
    </message>
    <message>
        <source>ZQ.palvix_twitter</source>
        <extracomment>Palvix Twitter</extracomment>
        <translation>Twitter de Palvix</translation>
    </message>
    <message>
        <source>ZQ.palvix_support</source>
        <extracomment>Palvix Support</extracomment>
        <translation>Assistance Palvix</translation>
    </message>
    <message>
        <source>ZQ.tools_</source>
        <extracomment>Tools</extracomment>
        <translation>Outils</translation>
    </message>
    <message>
        <source>ZQ.file_menu_mnemonic</source>
        <extracomment>F</extracomment>
        <translation>F</translation>
    </message>
    <message>
        <source>ZQ.edit_menu_mnemonic</source>
        <extracomment>E</extracomment>
        <translation>d</translation>
    </message>
    <message>
        <source>ZQ.view_menu_mnemonic</source>
        <extracomment>V</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>ZQ.tools_menu_mnemonic</source>
        <extracomment>T</extracomment>
        <translation>O</translation>
    </message>
    <message>
        <source>ZQ.help_menu_mnemonic</source>
        <extracomment>H</extracomment>
        <translation>A</translation>
    </message>
    <message>
        <source>ZQ.add_an_application_1</source>
        <extracomment>Add an application</extracomment>
        <translation>Ajouter une application</translation>
    </message>
    <message>
        <source>ZQ.refresh_again_1</source>
        <extracomment>Do you want to fetch application again ?</extracomment>
        <translation>Voulez-vous récupérer à nouveau l'application ?</translation>
    </message>
    <message>
        <source>ZQ.stop_</source>
        <extracomment>Stop</extracomment>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>ZQ.preferences_</source>
        <extracomment>Preferences</extracomment>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>ZQ.logs_</source>
        <extracomment>Logs</extracomment>
        <translation>Journaux</translation>
    </message>
    <message>
        <source>ZQ.pref_http_proxy_</source>
        <extracomment>HTTP Proxy</extracomment>
        <translation>Proxy HTTP</translation>
    </message>
    <message>
        <source>ZQ.pref_http_proxy_adress</source>
        <extracomment>IP address</extracomment>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>ZQ.preferences_1</source>
        <extracomment>Preferences...</extracomment>
        <translation>Préférences...</translation>
    </message>
    <message>
        <source>ZQ.pref_number_max</source>
        <extracomment>Maximum number of pages</extracomment>
        <translation>Nombre maximal de pages</translation>
    </message>
    <message>
        <source>ZQ.pref_reset_</source>
        <extracomment>Reset</extracomment>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>ZQ.pref_reset_pref</source>
        <extracomment>Reset preferences</extracomment>
        <translation>Réinitialiser les préférences</translation>
    </message>
    <message>
        <source>ZQ.pref_reset_logs</source>
        <extracomment>Reset logs</extracomment>
        <translation>Réinitialiser les journaux</translation>
    </message>
    <message>
        <source>ZQ.pref_parameters_</source>
        <extracomment>Parameters</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>ZQ.pref_network_</source>
        <extracomment>Network</extracomment>
        <translation>Réseau</translation>
    </message>
    <message>
        <source>ZQ.country_</source>
        <extracomment>Country</extracomment>
        <translation>Pays</translation>
    </message>
    <message>
        <source>ZQ.status_</source>
        <extracomment>Status</extracomment>
        <translation>État</translation>
    </message>
    <message>
        <source>ZQ.bug_xml</source>
        <extracomment>XML bug</extracomment>
        <translation>Erreur XML</translation>
    </message>
    <message>
        <source>ZQ.bug_json</source>
        <extracomment>Json bug</extracomment>
        <translation>Erreur Json</translation>
    </message>
    <message>
        <source>ZQ.message_logs_</source>
        <extracomment>There is no logs to remove.</extracomment>
        <translation>Il n'y a aucun journal à supprimer.</translation>
    </message>
    <message>
        <source>ZQ.message_remove_logs_</source>
        <extracomment>Are you sure you want to remove logs ?</extracomment>
        <translation>Voulez-vous vraiment supprimer les journaux ?</translation>
    </message>
    <message>
        <source>ZQ.message_remove_logs_title</source>
        <extracomment>Remove all logs ?</extracomment>
        <translation>Supprimer tous les journaux ?</translation>
    </message>
    <message>
        <source>ZQ.extraction_</source>
        <extracomment>Extraction</extracomment>
        <translation>Extraction</translation>
    </message>
    <message>
        <source>ZQ.logs_fetch_h10</source>
        <extracomment>Fetching / HTTP 1.0</extracomment>
        <translation>Récupération / HTTP 1.0</translation>
    </message>
    <message>
        <source>ZQ.logs_fetch_h10_proxy</source>
        <extracomment>Fetching / HTTP 1.0 / Proxy</extracomment>
        <translation>Récupération / HTTP 1.0 / Proxy</translation>
    </message>
    <message>
        <source>ZQ.logs_fetch_h11</source>
        <extracomment>Fetching / HTTP 1.1</extracomment>
        <translation>Récupération / HTTP 1.1</translation>
    </message>
    <message>
        <source>ZQ.logs_download_h11</source>
        <extracomment>Downloading / HTTP 1.1</extracomment>
        <translation>Téléchargement / HTTP 1.1</translation>
    </message>
    <message>
        <source>ZQ.logs_download_h10</source>
        <extracomment>Downloading / HTTP 1.0</extracomment>
        <translation>Téléchargement / HTTP 1.0</translation>
    </message>
    <message>
        <source>ZQ.logs_download_h10_proxy</source>
        <extracomment>Downloading / HTTP 1.0 / Proxy</extracomment>
        <translation>Téléchargement / HTTP 1.0 / Proxy</translation>
    </message>
    <message>
        <source>ZQ.method_title_</source>
        <extracomment>Method</extracomment>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>ZQ.quit_title_</source>
        <extracomment>Do you want to quit the application Vurova Quorvane?</extracomment>
        <translation>Voulez-vous quitter l'application Vurova Quorvane ?</translation>
    </message>
    <message>
        <source>ZQ.quit_message_</source>
        <extracomment>Are you sure you want to quit the application Vurova Quorvane during the fetching of reviews ?</extracomment>
        <translation>Voulez-vous vraiment quitter l'application Vurova Quorvane pendant la récupération des avis ?</translation>
    </message>
    <message>
        <source>ZQ.app_refresh_</source>
        <extracomment>refreshed.</extracomment>
        <translation>actualisée.</translation>
    </message>
    <message>
        <source>ZQ.lang</source>
        <extracomment>us</extracomment>
        <translation>fr</translation>
    </message>
    <message>
        <source>ZQ.app_add_</source>
        <extracomment>added.</extracomment>
        <translation>ajoutée.</translation>
    </message>
    <message>
        <source>ZQ.country_main_</source>
        <extracomment>Main country</extracomment>
        <translation>Pays principal</translation>
    </message>
    <message>
        <source>ZQ.message_export_logs_</source>
        <extracomment>There is no logs to export.</extracomment>
        <translation>Il n'y a aucun journal à exporter.</translation>
    </message>
    <message>
        <source>ZQ.country_code</source>
        <extracomment>Country code</extracomment>
        <translation>Code du pays</translation>
    </message>
    <message>
        <source>ZQ.vurova_number_1</source>
        <extracomment>Number of Vurovas</extracomment>
        <translation>Nombre de Vurovas</translation>
    </message>
    <message>
        <source>ZQ.ratings_1</source>
        <extracomment>Average ratings</extracomment>
        <translation>Notes moyennes</translation>
    </message>
    <message>
        <source>ZQ.by_</source>
        <extracomment>By</extracomment>
        <translation>Par</translation>
    </message>
    <message>
        <source>ZQ.data_mining_</source>
        <extracomment>Data Mining</extracomment>
        <translation>Exploration des données</translation>
    </message>
    <message>
        <source>ZQ.data_mining_export_</source>
        <extracomment>Export the Data Mining</extracomment>
        <translation>Exporter l'exploration des données</translation>
    </message>
    <message>
        <source>ZQ.data_mining_export_file_</source>
        <extracomment>Mining</extracomment>
        <translation>Exploration</translation>
    </message>
    <message>
        <source>ZQ.world_map_</source>
        <extracomment>World Map</extracomment>
        <translation>Carte du monde</translation>
    </message>
    <message>
        <source>ZQ.final_score_</source>
        <extracomment>Final score : </extracomment>
        <translation>Score final : </translation>
    </message>
    <message>
        <source>ZQ.total_sum_</source>
        <extracomment>Total sum : </extracomment>
        <translation>Somme totale : </translation>
    </message>
    <message>
        <source>ZQ.countries_number_</source>
        <extracomment>Countries : </extracomment>
        <translation>Pays : </translation>
    </message>
    <message>
        <source>ZQ.number_ratings_</source>
        <extracomment>Ratings : </extracomment>
        <translation>Notes : </translation>
    </message>
    <message>
        <source>ZQ.data_mining_1</source>
        <extracomment>Datas</extracomment>
        <translation>Données</translation>
    </message>
    <message>
        <source>ZQ.color_</source>
        <extracomment>Color</extracomment>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>ZQ.color_ratings_1</source>
        <extracomment>The ratings</extracomment>
        <translation>Les notes</translation>
    </message>
    <message>
        <source>ZQ.color_reviews_1</source>
        <extracomment>The reviews</extracomment>
        <translation>Les avis</translation>
    </message>
    <message>
        <source>ZQ.message_data_title</source>
        <extracomment>You can't do data mining.</extracomment>
        <translation>Impossible d'explorer les données.</translation>
    </message>
    <message>
        <source>ZQ.message_data_</source>
        <extracomment>You can't do data mining because there is no ratings.</extracomment>
        <translation>Impossible d'explorer les données car il n'y a aucune note.</translation>
    </message>
    <message>
        <source>ZQ.message_data_1</source>
        <extracomment>You can't do data mining because there is no datas.</extracomment>
        <translation>Impossible d'explorer les données car il n'y a aucune donnée.</translation>
    </message>
    <message>
        <source>ZQ.graph_line_</source>
        <extracomment>Line</extracomment>
        <translation>Courbe</translation>
    </message>
    <message>
        <source>ZQ.message_export_data_</source>
        <extracomment>There is no data to export.</extracomment>
        <translation>Il n'y a aucune donnée à exporter.</translation>
    </message>
    <message>
        <source>ZQ.data_mining_export_2</source>
        <extracomment>You can't export data mining because there is no datas.</extracomment>
        <translation>Impossible d'exporter l'exploration des données car il n'y a aucune donnée.</translation>
    </message>
    <message>
        <source>ZQ.log_</source>
        <extracomment>Log</extracomment>
        <translation>Journal</translation>
    </message>
    <message>
        <source>ZQ.export_log_</source>
        <extracomment>Export log</extracomment>
        <translation>Exporter le journal</translation>
    </message>
    <message>
        <source>ZQ.export_logs_</source>
        <extracomment>Export logs</extracomment>
        <translation>Exporter les journaux</translation>
    </message>
    <message>
        <source>ZQ.delete_all_reviews_</source>
        <extracomment>Delete all reviews</extracomment>
        <translation>Supprimer tous les avis</translation>
    </message>
    <message>
        <source>ZQ.delete_all_reviews_from_</source>
        <extracomment>Delete all reviews from the application</extracomment>
        <translation>Supprimer tous les avis de l'application</translation>
    </message>
    <message>
        <source>ZQ.delete_all_reviews_no</source>
        <extracomment>There is no reviews to delete.</extracomment>
        <translation>Il n'y a aucun avis à supprimer.</translation>
    </message>
    <message>
        <source>ZQ.delete_all_reviews_sure</source>
        <extracomment>Remove all reviews ?</extracomment>
        <translation>Supprimer tous les avis ?</translation>
    </message>
    <message>
        <source>ZQ.delete_all_reviews_conf</source>
        <extracomment>Do you want to remove all the reviews from the list?</extracomment>
        <translation>Voulez-vous supprimer tous les avis de la liste ?</translation>
    </message>
    <message>
        <source>ZQ.support_the_project</source>
        <extracomment>Donate to the Vurova Quorvane project</extracomment>
        <translation>Faire un don au projet Vurova Quorvane</translation>
    </message>
    <message>
        <source>ZQ.site_u</source>
        <extracomment>0</extracomment>
        <translation>1</translation>
    </message>
    <message>
        <source>ZQ.twitter_</source>
        <extracomment>Vurova Quorvane Twitter</extracomment>
        <translation>Twitter de Vurova Quorvane</translation>
    </message>
    <message>
        <source>ZQ.website_</source>
        <extracomment>Vurova Quorvane Website</extracomment>
        <translation>Site web de Vurova Quorvane</translation>
    </message>
    <message>
        <source>ZQ.message_busy_title</source>
        <extracomment>Please wait.</extracomment>
        <translation>Veuillez patienter.</translation>
    </message>
    <message>
        <source>ZQ.message_busy_</source>
        <extracomment>This command is not available while reviews are being fetched or an application is being added or refreshed.</extracomment>
        <translation>Cette commande n'est pas disponible pendant la récupération des avis ou l'ajout ou l'actualisation d'une application.</translation>
    </message>
    <message>
        <source>ZQ.message_save_title</source>
        <extracomment>The file could not be saved.</extracomment>
        <translation>Le fichier n'a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>ZQ.message_read_title</source>
        <extracomment>The file could not be read.</extracomment>
        <translation>Le fichier n'a pas pu être lu.</translation>
    </message>
    <message>
        <source>ZQ.error_no_answer</source>
        <extracomment>The store did not answer. Check the network connection and the proxy settings.</extracomment>
        <translation>Le magasin n'a pas répondu. Vérifiez la connexion réseau et les réglages du proxy.</translation>
    </message>
    <message>
        <source>ZQ.error_bad_answer</source>
        <extracomment>The answer of the store could not be read.</extracomment>
        <translation>La réponse du magasin n'a pas pu être lue.</translation>
    </message>
    <message>
        <source>ZQ.error_artwork</source>
        <extracomment>The artwork of the application could not be downloaded or stored.</extracomment>
        <translation>L'illustration de l'application n'a pas pu être téléchargée ou enregistrée.</translation>
    </message>
    <message>
        <source>ZQ.message_unreachable_title</source>
        <extracomment>The store could not be reached.</extracomment>
        <translation>Le magasin n'a pas pu être joint.</translation>
    </message>
    <message>
        <source>ZQ.message_unreachable_</source>
        <extracomment>No store answered the request for reviews. Check the network connection, the store address and the proxy settings. The reviews listed before are kept.</extracomment>
        <translation>Aucun magasin n'a répondu à la demande d'avis. Vérifiez la connexion réseau, l'adresse du magasin et les réglages du proxy. Les avis listés auparavant sont conservés.</translation>
    </message>
    <message>
        <source>ZQ.message_no_reviews_title</source>
        <extracomment>The store gave no reviews.</extracomment>
        <translation>Le magasin n'a donné aucun avis.</translation>
    </message>
    <message>
        <source>ZQ.message_no_reviews_refused</source>
        <extracomment>The store refused the requests.</extracomment>
        <translation>Le magasin a refusé les demandes.</translation>
    </message>
    <message>
        <source>ZQ.message_no_reviews_failed</source>
        <extracomment>Page downloads failed or did not end.</extracomment>
        <translation>Des téléchargements de pages ont échoué ou ne se sont pas terminés.</translation>
    </message>
    <message>
        <source>ZQ.message_no_reviews_unreadable</source>
        <extracomment>Answers of the store could not be read.</extracomment>
        <translation>Des réponses du magasin n'ont pas pu être lues.</translation>
    </message>
    <message>
        <source>ZQ.message_no_reviews_stopped</source>
        <extracomment>The fetch was stopped before any store answered.</extracomment>
        <translation>La récupération a été arrêtée avant qu'un magasin ne réponde.</translation>
    </message>
    <message>
        <source>ZQ.message_no_reviews_stopped_incomplete</source>
        <extracomment>The fetch was stopped before any store had sent all its reviews.</extracomment>
        <translation>La récupération a été arrêtée avant qu'un magasin n'ait envoyé tous ses avis.</translation>
    </message>
    <message>
        <source>ZQ.message_no_reviews_kept</source>
        <extracomment>The reviews listed before are kept.</extracomment>
        <translation>Les avis listés auparavant sont conservés.</translation>
    </message>
    <message>
        <source>ZQ.notice_store_incomplete</source>
        <extracomment>1 store did not complete: its reviews listed before are kept.</extracomment>
        <translation>1 magasin n'a pas abouti : ses avis listés auparavant sont conservés.</translation>
    </message>
    <message>
        <source>ZQ.notice_stores_incomplete</source>
        <extracomment>%1 stores did not complete: their reviews listed before are kept.</extracomment>
        <translation>%1 magasins n'ont pas abouti : leurs avis listés auparavant sont conservés.</translation>
    </message>
    <message>
        <source>ZQ.notice_log_lists_them</source>
        <extracomment>The activity log lists them.</extracomment>
        <translation>Le journal d'activité les liste.</translation>
    </message>
    <message>
        <source>ZQ.notice_log_was_closed</source>
        <extracomment>Open Tools &gt; Logs before a fetch to have them listed.</extracomment>
        <translation>Ouvrez Outils &gt; Journaux avant une récupération pour les voir listés.</translation>
    </message>
    <message>
        <source>ZQ.message_fetch_error_title</source>
        <extracomment>The review fetch stopped on an error.</extracomment>
        <translation>La récupération des avis s'est arrêtée sur une erreur.</translation>
    </message>
    <message>
        <source>ZQ.message_fetched_reviews_kept</source>
        <extracomment>The reviews fetched are saved and listed.</extracomment>
        <translation>Les avis récupérés sont enregistrés et listés.</translation>
    </message>
    <message>
        <source>ZQ.error_proxy_port</source>
        <extracomment>The proxy port &quot;</extracomment>
        <translation>Le port du proxy &quot;</translation>
    </message>
    <message>
        <source>ZQ.error_proxy_port1</source>
        <extracomment>&quot; is not a port number from 1 to 65535. Correct it in the preferences, or turn the proxy off.</extracomment>
        <translation>&quot; n'est pas un numéro de port de 1 à 65535. Corrigez-le dans les préférences, ou désactivez le proxy.</translation>
    </message>
    <message>
        <source>ZQ.error_proxy_address</source>
        <extracomment>The proxy address is empty. Enter the proxy's IP address in the preferences, or turn the proxy off.</extracomment>
        <translation>L'adresse du proxy est vide. Saisissez l'adresse IP du proxy dans les préférences, ou désactivez le proxy.</translation>
    </message>
    <message>
        <source>ZQ.message_proxy_title</source>
        <extracomment>The proxy cannot be used.</extracomment>
        <translation>Le proxy ne peut pas être utilisé.</translation>
    </message>
    <message>
        <source>ZQ.error_time_limit</source>
        <extracomment>No answer came in time: the time limit was reached.</extracomment>
        <translation>Aucune réponse n'est arrivée à temps : le délai a été atteint.</translation>
    </message>
    <message>
        <source>ZQ.error_certificate</source>
        <extracomment>The certificate of the server was refused: the connection is not secure.</extracomment>
        <translation>Le certificat du serveur a été refusé : la connexion n'est pas sûre.</translation>
    </message>
    <message>
        <source>ZQ.error_too_large</source>
        <extracomment>The answer is larger than the program accepts.</extracomment>
        <translation>La réponse est plus grande que ce que le programme accepte.</translation>
    </message>
    <message>
        <source>ZQ.error_answer_member_1</source>
        <extracomment>The answer of the store has no usable &quot;</extracomment>
        <translation>La réponse du magasin n'a pas de champ &quot;</translation>
    </message>
    <message>
        <source>ZQ.error_answer_member_2</source>
        <extracomment>&quot; field.</extracomment>
        <translation>&quot; utilisable.</translation>
    </message>
    <message>
        <source>ZQ.error_other_app_1</source>
        <extracomment>The answer of the store is about the application </extracomment>
        <translation>La réponse du magasin concerne l'application </translation>
    </message>
    <message>
        <source>ZQ.error_other_app_2</source>
        <extracomment>, not this one.</extracomment>
        <translation>, pas celle-ci.</translation>
    </message>
    <message>
        <source>ZQ.artwork_no_address_</source>
        <extracomment>The store gave no address for it.</extracomment>
        <translation>Le magasin n'a pas donné son adresse.</translation>
    </message>
    <message>
        <source>ZQ.artwork_not_web_</source>
        <extracomment>Its address is not an http or https address: </extracomment>
        <translation>Son adresse n'est pas une adresse http ou https : </translation>
    </message>
    <message>
        <source>ZQ.artwork_no_answer_</source>
        <extracomment>Its server did not answer.</extracomment>
        <translation>Son serveur n'a pas répondu.</translation>
    </message>
    <message>
        <source>ZQ.artwork_not_picture_</source>
        <extracomment>What its address gave is not a picture.</extracomment>
        <translation>Ce que son adresse a donné n'est pas une image.</translation>
    </message>
    <message>
        <source>ZQ.artwork_not_saved_</source>
        <extracomment>It could not be saved: </extracomment>
        <translation>Elle n'a pas pu être enregistrée : </translation>
    </message>
    <message>
        <source>ZQ.artwork_later_</source>
        <extracomment> Refresh application downloads it later.</extracomment>
        <translation> La commande Actualiser l'application la téléchargera plus tard.</translation>
    </message>
    <message>
        <source>ZQ.message_delete_failed</source>
        <extracomment>Some files could not be deleted.</extracomment>
        <translation>Certains fichiers n'ont pas pu être supprimés.</translation>
    </message>
    <message>
        <source>ZQ.message_open_failed</source>
        <extracomment>The web page could not be opened.</extracomment>
        <translation>La page web n'a pas pu être ouverte.</translation>
    </message>
    <message>
        <source>ZQ.message_export_form_</source>
        <extracomment>The name of an export file must end in .xml or .txt.</extracomment>
        <translation>Le nom d'un fichier d'exportation doit se terminer par .xml ou .txt.</translation>
    </message>
    <message>
        <source>ZQ.file_type_xml_</source>
        <extracomment>XML File (*.xml)</extracomment>
        <translation>Fichier XML (*.xml)</translation>
    </message>
    <message>
        <source>ZQ.file_type_txt_</source>
        <extracomment>TXT File (*.txt)</extracomment>
        <translation>Fichier texte (*.txt)</translation>
    </message>
    <message>
        <source>ZQ.xml_not_well_formed</source>
        <extracomment>is not well-formed XML: %1 (at byte %2).</extracomment>
        <translation>n'est pas un fichier XML bien formé : %1 (à l'octet %2).</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_tag</source>
        <extracomment>a tag is of no known kind</extracomment>
        <translation>une balise n'est d'aucun type connu</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_instruction</source>
        <extracomment>a processing instruction or the XML declaration is malformed</extracomment>
        <translation>une instruction de traitement ou la déclaration XML est mal formée</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_comment</source>
        <extracomment>a comment is malformed</extracomment>
        <translation>un commentaire est mal formé</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_cdata</source>
        <extracomment>a CDATA section is malformed</extracomment>
        <translation>une section CDATA est mal formée</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_doctype</source>
        <extracomment>the document type declaration is malformed</extracomment>
        <translation>la déclaration de type de document est mal formée</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_text</source>
        <extracomment>a text or a reference in it is malformed</extracomment>
        <translation>un texte ou une référence qu'il contient est mal formé</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_start_tag</source>
        <extracomment>a start tag is malformed</extracomment>
        <translation>une balise ouvrante est mal formée</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_attribute</source>
        <extracomment>an attribute is malformed</extracomment>
        <translation>un attribut est mal formé</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_end_tag</source>
        <extracomment>an end tag is malformed</extracomment>
        <translation>une balise fermante est mal formée</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_mismatch</source>
        <extracomment>an end tag does not close the element that is open, or an element is not closed</extracomment>
        <translation>une balise fermante ne ferme pas l'élément ouvert, ou un élément n'est pas fermé</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_no_root</source>
        <extracomment>it has no root element</extracomment>
        <translation>il n'a pas d'élément racine</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_memory</source>
        <extracomment>not enough memory was left to read it</extracomment>
        <translation>la mémoire a manqué pour le lire</translation>
    </message>
    <message>
        <source>ZQ.xml_fault_other</source>
        <extracomment>the XML reader failed</extracomment>
        <translation>le lecteur XML a échoué</translation>
    </message>
    <message>
        <source>ZQ.file_named_</source>
        <extracomment>The file "%1" %2</extracomment>
        <translation>Le fichier "%1" %2</translation>
    </message>
    <message>
        <source>ZQ.file_kept_as_</source>
        <extracomment>It has been kept as "%1"; nothing was loaded from it.</extracomment>
        <translation>Il a été conservé sous le nom "%1" ; rien n'en a été chargé.</translation>
    </message>
    <message>
        <source>ZQ.file_not_kept_</source>
        <extracomment>It could not be set aside (%1); nothing was loaded from it.</extracomment>
        <translation>Il n'a pas pu être mis de côté (%1) ; rien n'en a été chargé.</translation>
    </message>
    <message>
        <source>ZQ.preferences_not_kept_</source>
        <extracomment>It could not be set aside (%1); nothing was loaded from it, and it is left as it is when the program ends.</extracomment>
        <translation>Il n'a pas pu être mis de côté (%1) ; rien n'en a été chargé, et il est laissé tel quel à la fermeture du programme.</translation>
    </message>
    <message>
        <source>ZQ.aside_no_free_name</source>
        <extracomment>no free name was found</extracomment>
        <translation>aucun nom libre n'a été trouvé</translation>
    </message>
    <message>
        <source>ZQ.aside_refused</source>
        <extracomment>the data folder refused the new name</extracomment>
        <translation>le dossier des données a refusé le nouveau nom</translation>
    </message>
    <message>
        <source>ZQ.save_old_kept</source>
        <extracomment> Any earlier version of the file is unchanged.</extracomment>
        <translation> La version précédente du fichier, s'il y en a une, est inchangée.</translation>
    </message>
    <message>
        <source>ZQ.index_left_out_title</source>
        <extracomment>Some applications of "%1" were not loaded.</extracomment>
        <translation>Certaines applications de "%1" n'ont pas été chargées.</translation>
    </message>
    <message>
        <source>ZQ.index_left_out_</source>
        <extracomment>Their identifiers are not numbers of 1 to 18 digits: %1. %2</extracomment>
        <translation>Leurs identifiants ne sont pas des nombres de 1 à 18 chiffres : %1. %2</translation>
    </message>
    <message>
        <source>ZQ.index_kept_as_</source>
        <extracomment>The file has been kept as "%1".</extracomment>
        <translation>Le fichier a été conservé sous le nom "%1".</translation>
    </message>
    <message>
        <source>ZQ.index_not_kept_</source>
        <extracomment>No copy of the file could be kept (%1).</extracomment>
        <translation>Aucune copie du fichier n'a pu être conservée (%1).</translation>
    </message>
    <message>
        <source>ZQ.file_not_deleted_</source>
        <extracomment>The file "%1" could not be deleted.</extracomment>
        <translation>Le fichier "%1" n'a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>ZQ.log_page_refused</source>
        <extracomment>Only the page files of the data folder are opened from the log; "%1" is not one.</extracomment>
        <translation>Seuls les fichiers de pages du dossier des données s'ouvrent depuis le journal ; "%1" n'en est pas un.</translation>
    </message>
    <message>
        <source>ZQ.log_page_not_opened</source>
        <extracomment>The page file was not opened.</extracomment>
        <translation>Le fichier de page n'a pas été ouvert.</translation>
    </message>
    <message>
        <source>ZQ.error_not_utf8</source>
        <extracomment>is not valid UTF-8 text (at byte %1).</extracomment>
        <translation>n'est pas un texte UTF-8 valide (à l'octet %1).</translation>
    </message>
    <message>
        <source>ZQ.message_running_title</source>
        <extracomment>Vurova Quorvane is already running.</extracomment>
        <translation>Vurova Quorvane est déjà ouvert.</translation>
    </message>
    <message>
        <source>ZQ.message_running_</source>
        <extracomment>Another copy of the program is using its data folder "%1". This copy ends without changing any file.</extracomment>
        <translation>Une autre copie du programme utilise son dossier de données "%1". Cette copie se termine sans modifier aucun fichier.</translation>
    </message>
    <message>
        <source>ZQ.message_locked_title</source>
        <extracomment>The data folder is locked.</extracomment>
        <translation>Le dossier de données est verrouillé.</translation>
    </message>
    <message>
        <source>ZQ.message_lock_elsewhere_</source>
        <extracomment>The lock file "%1" was made by a copy of the program on the computer "%2". Whether that copy still runs cannot be checked from here, and the lock does not expire. When no copy of the program runs on that computer, remove this file and start the program again.</extracomment>
        <translation>Le fichier de verrou "%1" a été créé par une copie du programme sur l'ordinateur "%2". Il est impossible de vérifier d'ici si cette copie tourne encore, et le verrou n'expire pas. Quand aucune copie du programme ne tourne sur cet ordinateur, supprimez ce fichier et relancez le programme.</translation>
    </message>
    <message>
        <source>ZQ.message_lock_unreadable_</source>
        <extracomment>The lock file "%1" cannot be read, so it cannot be told whether a copy of the program still uses the data folder. When no copy of the program runs, remove this file and start the program again.</extracomment>
        <translation>Le fichier de verrou "%1" ne peut pas être lu : impossible de savoir si une copie du programme utilise encore le dossier de données. Quand aucune copie du programme ne tourne, supprimez ce fichier et relancez le programme.</translation>
    </message>
    <message>
        <source>ZQ.message_lock_failed_title</source>
        <extracomment>The data folder cannot be used.</extracomment>
        <translation>Le dossier de données ne peut pas être utilisé.</translation>
    </message>
    <message>
        <source>ZQ.message_lock_failed_</source>
        <extracomment>The lock file "%1" could not be made: the data folder "%2" cannot be created or written. The program ends without changing any file.</extracomment>
        <translation>Le fichier de verrou "%1" n'a pas pu être créé : le dossier de données "%2" ne peut pas être créé ou modifié. Le programme se termine sans modifier aucun fichier.</translation>
    </message>
    <message>
        <source>ZQ.sidebar_</source>
        <extracomment>Application sidebar</extracomment>
        <translation>Barre latérale de l'application</translation>
    </message>
    <message>
        <source>MenuItemFileMenu.LocalizedText</source>
        <extracomment>File</extracomment>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>MenuItemEditMenu.LocalizedText</source>
        <extracomment>Edit</extracomment>
        <translation>Édition</translation>
    </message>
    <message>
        <source>MenuItemViewMenu.LocalizedText</source>
        <extracomment>View</extracomment>
        <translation>Présentation</translation>
    </message>
    <message>
        <source>MenuItemHelpMenu.LocalizedText</source>
        <extracomment>Help</extracomment>
        <translation>Aide</translation>
    </message>
    <message>
        <source>CocoaMenuItemUndo.LocalizedText</source>
        <extracomment>Undo</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>CocoaMenuItemCut.LocalizedText</source>
        <extracomment>Cut</extracomment>
        <translation>Couper</translation>
    </message>
    <message>
        <source>CocoaMenuItemCopy.LocalizedText</source>
        <extracomment>Copy</extracomment>
        <translation>Copier</translation>
    </message>
    <message>
        <source>CocoaMenuItemPaste.LocalizedText</source>
        <extracomment>Paste</extracomment>
        <translation>Coller</translation>
    </message>
    <message>
        <source>CocoaMenuItemDelete.LocalizedText</source>
        <extracomment>Delete</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>CocoaMenuItemSelectAll.LocalizedText</source>
        <extracomment>Select All</extracomment>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Platform.file_not_read</source>
        <extracomment>The file "%1" could not be read: %2.</extracomment>
        <translation>Le fichier "%1" n'a pas pu être lu : %2.</translation>
    </message>
    <message>
        <source>Platform.file_not_written</source>
        <extracomment>The file "%1" could not be written: %2.</extracomment>
        <translation>Le fichier "%1" n'a pas pu être écrit : %2.</translation>
    </message>
    <message>
        <source>Platform.save_replace_question</source>
        <extracomment>"%1" already exists. Do you want to replace it?</extracomment>
        <translation>"%1" existe déjà. Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Platform.save_replace_explanation</source>
        <extracomment>The file already exists in "%1". Replacing it overwrites what it holds.</extracomment>
        <translation>Le fichier existe déjà dans "%1". Le remplacer écrase ce qu'il contient.</translation>
    </message>
    <message>
        <source>Platform.save_replace_button</source>
        <extracomment>Replace</extracomment>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Platform.save_name_is_folder</source>
        <extracomment>"%1" is a folder.</extracomment>
        <translation>"%1" est un dossier.</translation>
    </message>
    <message>
        <source>Platform.save_choose_another_name</source>
        <extracomment>Choose another name for the file.</extracomment>
        <translation>Choisissez un autre nom pour le fichier.</translation>
    </message>
    <message>
        <source>Platform.file_is_link</source>
        <extracomment>it is a symbolic link, which the program does not write through; the link and what it points to are unchanged</extracomment>
        <translation>c'est un lien symbolique, à travers lequel le programme n'écrit pas ; le lien et ce vers quoi il pointe sont inchangés</translation>
    </message>
    <message>
        <source>Platform.folder_is_link</source>
        <extracomment>its folder "%1" is a symbolic link, which the program does not write through; the link and what it points to are unchanged</extracomment>
        <translation>son dossier "%1" est un lien symbolique, à travers lequel le programme n'écrit pas ; le lien et ce vers quoi il pointe sont inchangés</translation>
    </message>
    <message>
        <source>Platform.no_space_left</source>
        <extracomment>no space is left on the disk</extracomment>
        <translation>il ne reste plus de place sur le disque</translation>
    </message>
    <message>
        <source>Platform.write_incomplete</source>
        <extracomment>the system did not write every byte and gave no reason</extracomment>
        <translation>le système n'a pas écrit tous les octets et n'a donné aucune raison</translation>
    </message>
    <message>
        <source>Platform.address_refused</source>
        <extracomment>The address "%1" was not opened: only web addresses (http or https) open in the browser.</extracomment>
        <translation>L'adresse "%1" n'a pas été ouverte : seules les adresses web (http ou https) s'ouvrent dans le navigateur.</translation>
    </message>
    <message>
        <source>Platform.browser_not_started</source>
        <extracomment>The browser could not be started to open "%1".</extracomment>
        <translation>Le navigateur n'a pas pu être lancé pour ouvrir "%1".</translation>
    </message>
    <message>
        <source>Platform.document_not_opened</source>
        <extracomment>No application could be started to open "%1".</extracomment>
        <translation>Aucune application n'a pu être lancée pour ouvrir "%1".</translation>
    </message>
    <message>
        <source>Platform.folder_without_name</source>
        <extracomment>A folder without a name cannot be created.</extracomment>
        <translation>Un dossier sans nom ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Platform.folder_not_created</source>
        <extracomment>The folder "%1" could not be created.</extracomment>
        <translation>Le dossier "%1" n'a pas pu être créé.</translation>
    </message>
    <message>
        <source>Platform.item_not_deleted</source>
        <extracomment>"%1" could not be deleted.</extracomment>
        <translation>"%1" n'a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>Platform.item_without_target</source>
        <extracomment>"%1" could not be copied: no target was given.</extracomment>
        <translation>"%1" n'a pas pu être copié : aucune destination n'a été donnée.</translation>
    </message>
    <message>
        <source>Platform.picture_not_saved</source>
        <extracomment>The picture could not be saved as PNG to "%1".</extracomment>
        <translation>L'image n'a pas pu être enregistrée en PNG dans "%1".</translation>
    </message>
    <message>
        <source>Platform.unexpected_error</source>
        <extracomment>An unexpected error stopped the command.</extracomment>
        <translation>Une erreur inattendue a interrompu la commande.</translation>
    </message>
    <message>
        <source>Platform.quit</source>
        <extracomment>&amp;Quit</extracomment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Platform.web_sandbox_off</source>
        <extracomment>Running as the superuser: the web views run without the web engine's sandbox, which cannot run for the superuser. They show only pages the program writes itself.</extracomment>
        <translation>Exécution en tant que superutilisateur : les vues web tournent sans le bac à sable du moteur web, qui ne peut pas fonctionner pour le superutilisateur. Elles n'affichent que des pages écrites par le programme lui-même.</translation>
    </message>
</context>
</TS>
