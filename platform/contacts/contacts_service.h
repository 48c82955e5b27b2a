/* Persons, groups, SIM cards, settings, utilities and vCards. */
#ifndef CT_PLATFORM_CONTACTS_SERVICE_H
#define CT_PLATFORM_CONTACTS_SERVICE_H

#include "contacts_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Moves every contact of person_id into base_person_id; person_id goes. */
int contacts_person_link_person(int base_person_id, int person_id);
/* Moves one contact of the person into a new person, whose id goes to
 * *unlinked_person_id (may be NULL). The last contact cannot be unlinked. */
int contacts_person_unlink_contact(int person_id, int contact_id, int *unlinked_person_id);
/* Link and unlink can be undone for an hour. The token of the last link or
 * unlink made through this thread's connection (NO_DATA when none): take it
 * right after the call. */
int contacts_person_get_link_undo_token(int *undo_token);
/* Puts the persons back as they were before that link or unlink: the same
 * person ids, contacts, default contact and picture, ringtone and emergency
 * records. NO_DATA when the token is unknown or expired, or when the persons
 * have changed since so that it cannot be undone (the token stays unused). */
int contacts_person_undo_link(int undo_token);
/* The default contact (NAME_CONTACT), number, e-mail or image id of the person. */
int contacts_person_get_default_property(contacts_person_property_e property, int person_id, int *id);
/* Makes a record of one of the person's contacts the default; INVALID_PARAMETER
 * when the id does not belong to the person. */
int contacts_person_set_default_property(contacts_person_property_e property, int person_id, int id);

int contacts_group_add_contact(int group_id, int contact_id);

/* SIM cards. sim_slot_no 0 is the first SIM. Capacity and field limits come
 * from "sim.conf" in the data folder; a SIM whose vconf power key
 * ("db/telephony/sim_power_stateN") is 0 is not ready. */
int contacts_sim_is_ready(int sim_slot_no, bool *is_ready);
int contacts_sim_get_field_text_max_len(int sim_slot_no, contacts_sim_field_e field, int *max_len);
int contacts_sim_get_unused_field_count(int sim_slot_no, contacts_sim_field_e field, int *count);
int contacts_sim_get_field_status(int sim_slot_no, contacts_sim_field_e field, bool *supported);
/* Stores a contact record whose address_book_id is a SIM slot's book: first
 * name, first number, first e-mail. Texts longer than the SIM
 * takes: INVALID_PARAMETER; SIM full: FILE_NO_SPACE; not ready: NOT_SUPPORTED. */
int contacts_sim_insert(contacts_record_h contact, int *contact_id);
int contacts_sim_update(contacts_record_h contact);
/* Deletes the person's SIM contacts (and the person). */
int contacts_sim_delete(int person_id);

/* The recently-deleted bin. Deleting a person (contacts_db_delete_record on
 * the person view, the delete of a person's last contact, contacts_sim_delete
 * of a person of SIM contacts only) keeps it here for CONTACTS_BIN_KEEP_DAYS
 * days, whole: its contacts with every field, pictures (the bin keeps its own
 * copies), ringtones, groups, favourite, defaults and emergency records. It
 * is gone from every other view at once, with the same change notifications
 * as before. Entries are the records of _contacts_deleted_person (lists,
 * queries, change callbacks on its URI). Entries older than
 * CONTACTS_BIN_KEEP_DAYS are removed for good when the store opens. */
#define CONTACTS_BIN_KEEP_DAYS 30
/* The newest entry of a deleted person (NO_DATA when it is not in the bin). */
int contacts_bin_get_entry_of_person(int person_id, int *entry_id);
/* Puts the person back as it was, with its old person and contact ids where
 * they are free; its id goes to *person_id (may be NULL). A SIM contact goes
 * back to its card: SIM_UNAVAILABLE, and nothing restored, when the card is
 * missing, switched off or has no room. A group or an address book deleted
 * since: the contact comes back without that group, in the phone's book. */
int contacts_bin_restore(int entry_id, int *person_id);
/* The same, with SIM contacts kept in the phone's address book instead. */
int contacts_bin_restore_on_phone(int entry_id, int *person_id);
/* Removes an entry for good, its picture copies with it (NO_DATA when there
 * is none). contacts_db_delete_record on _contacts_deleted_person does the same. */
int contacts_bin_delete_now(int entry_id);
/* Restores several entries in one write, each as contacts_bin_restore (or,
 * with on_phone, contacts_bin_restore_on_phone) does: results[i] (may be
 * NULL) gets entry_ids[i]'s error. An entry that cannot come back leaves
 * nothing of itself and the others restored; the change callbacks run once
 * for all of them. Fails only when the write as a whole fails. */
int contacts_bin_restore_entries(const int *entry_ids, int count, int on_phone, int *results);
/* Removes exactly these entries for good, in one write; *deleted (may be
 * NULL) gets how many of them were still in the bin. */
int contacts_bin_delete_entries(const int *entry_ids, int count, int *deleted);
/* Removes for good the entries deleted more than older_than_days days ago;
 * 0: every entry. *purged (may be NULL) gets how many. */
int contacts_bin_purge(int older_than_days, int *purged);

/* Ringtone kept for a person, contact or group: path, a flag and a start
 * position. get: *path is a copy the caller frees (NULL when none stored). */
int contacts_utils_get_ringtone_info(int kind, int id, char **path, int *flag, long long int *position);
int contacts_utils_set_ringtone_info(int kind, int id, const char *path, int flag, long long int position);
/* Finds needle in haystack ignoring case (Unicode case folding). Returns the
 * byte offset of the match in haystack and its byte length in *len, or -1
 * (and *len 0) when there is none or an argument is invalid. */
int contacts_utils_strstr(const char *haystack, const char *needle, int *len);

int contacts_setting_get_name_display_order(contacts_name_display_order_e *name_display_order);
int contacts_setting_set_name_display_order(contacts_name_display_order_e name_display_order);

/* vCard 3.0 text (UTF-8, CRLF, lines folded at 75 bytes) that the caller
 * frees, with every stored field: names and phonetic names, nicknames,
 * numbers, e-mails, addresses and web sites (types, custom labels), companies,
 * messengers, relationships, events, notes, groups, social-network profiles,
 * the profile status and the pictures (embedded, up to 1 MB each). A
 * person's card merges its contacts and prefers the person's default number
 * and e-mail. Cards are read back by
 * ContactsVcardImport (ContactsVcardImport.h, and contacts-ctl vcard import). */
int contacts_vcard_make_from_person(contacts_record_h person, char **vcard_stream);
int contacts_vcard_make_from_my_profile(contacts_record_h my_profile, char **vcard_stream);

#ifdef __cplusplus
}
#endif

#endif
