-- State of the stand-in server. Catalogue tables are filled once from the sample files beside this one.
PRAGMA foreign_keys = ON;

CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS provinces (
  loc_id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, max_score INTEGER NOT NULL,
  candidates INTEGER NOT NULL, has_data INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS batch_lines (
  province TEXT NOT NULL, batch TEXT NOT NULL, diploma TEXT NOT NULL, wl TEXT NOT NULL, line INTEGER NOT NULL,
  PRIMARY KEY (province, batch, wl));
CREATE TABLE IF NOT EXISTS placement (wl TEXT NOT NULL, score INTEGER NOT NULL, share REAL NOT NULL,
  PRIMARY KEY (wl, score));
CREATE TABLE IF NOT EXISTS schools (sch_id TEXT PRIMARY KEY, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS majors (major_id TEXT PRIMARY KEY, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS careers (zhineng_id TEXT PRIMARY KEY, body TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS users (
  uid INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT UNIQUE, salt BLOB, pw_hash BLOB,
  third_type TEXT, third_openid TEXT, nick_name TEXT NOT NULL, gender TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL, UNIQUE (third_type, third_openid));
-- Only a digest of each token is kept.
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY, uid INTEGER NOT NULL REFERENCES users(uid) ON DELETE CASCADE, created TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS gaokao_info (
  uid INTEGER PRIMARY KEY REFERENCES users(uid) ON DELETE CASCADE,
  loc_name TEXT NOT NULL, wl TEXT NOT NULL, score INTEGER NOT NULL, updated TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_cfg (
  uid INTEGER NOT NULL REFERENCES users(uid) ON DELETE CASCADE, key TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY (uid, key));
CREATE TABLE IF NOT EXISTS self_scores (
  score_id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL REFERENCES users(uid) ON DELETE CASCADE,
  wl TEXT NOT NULL, score INTEGER NOT NULL, grade_rank INTEGER NOT NULL, grade_cnt INTEGER NOT NULL,
  created TEXT NOT NULL);
-- Where and when (seconds since 1970) each own score was saved.
CREATE TABLE IF NOT EXISTS self_score_places (
  score_id INTEGER PRIMARY KEY REFERENCES self_scores(score_id) ON DELETE CASCADE,
  loc_name TEXT NOT NULL, saved INTEGER NOT NULL);
-- A score the app may send again (its answer was lost, or the app died first): one score per account
-- and save_id.
CREATE TABLE IF NOT EXISTS self_score_saves (
  uid INTEGER NOT NULL REFERENCES users(uid) ON DELETE CASCADE, save_id TEXT NOT NULL,
  score_id INTEGER NOT NULL UNIQUE REFERENCES self_scores(score_id) ON DELETE CASCADE, PRIMARY KEY (uid, save_id));
-- uid is NULL for a form the smart wizard built before any sign-in.
CREATE TABLE IF NOT EXISTS forms (
  zyb_id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER REFERENCES users(uid) ON DELETE CASCADE,
  title TEXT NOT NULL, remarks TEXT NOT NULL, loc_name TEXT NOT NULL, wl TEXT NOT NULL, score INTEGER NOT NULL,
  batch_list TEXT NOT NULL, m_time TEXT NOT NULL);
-- A save the app may send again (it died before the answer came): one form per account and save_id.
CREATE TABLE IF NOT EXISTS form_saves (
  uid INTEGER NOT NULL REFERENCES users(uid) ON DELETE CASCADE, save_id TEXT NOT NULL,
  zyb_id INTEGER NOT NULL REFERENCES forms(zyb_id) ON DELETE CASCADE, PRIMARY KEY (uid, save_id));
-- The check a form built before any sign-in was made with: only that check reads it back.
CREATE TABLE IF NOT EXISTS form_checks (
  zyb_id INTEGER PRIMARY KEY REFERENCES forms(zyb_id) ON DELETE CASCADE, check_sum TEXT NOT NULL);
-- kind: sch, major, schmaj (item "sch_id:major_id"), zhineng
CREATE TABLE IF NOT EXISTS collections (
  uid INTEGER NOT NULL REFERENCES users(uid) ON DELETE CASCADE, kind TEXT NOT NULL, item TEXT NOT NULL,
  created TEXT NOT NULL, PRIMARY KEY (uid, kind, item));
CREATE TABLE IF NOT EXISTS feedback (
  id INTEGER PRIMARY KEY AUTOINCREMENT, contact TEXT NOT NULL, content TEXT NOT NULL, loc_name TEXT NOT NULL,
  wl TEXT NOT NULL, device TEXT NOT NULL, created TEXT NOT NULL);
