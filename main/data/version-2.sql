-- Version 2: what the statement import remembers. A batch is one import (undone as a whole); an
-- imported row ties the entry it became to the row's import key, so that the same statement row is
-- recognised when a file is imported again. An entry deleted by hand takes its key with it, since
-- the key is only looked up joined to the journal.
CREATE TABLE ImportBatch (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    iType      INTEGER,
    ImportTime DATETIME,
    FileName   VARCHAR(255),
    LayoutName VARCHAR(50)
);
CREATE TABLE ImportedRow (
    EntryID   INTEGER PRIMARY KEY,
    BatchID   INTEGER NOT NULL,
    ImportKey MEMO NOT NULL
);
CREATE INDEX ImportedRow_ImportKey ON ImportedRow (ImportKey);
PRAGMA user_version = 2;
