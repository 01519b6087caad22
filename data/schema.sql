-- Tables of the user's database. The shipped b4.db is made from this file and foods.csv at
-- build time; the program itself never creates or alters tables.
-- INTEGER affinity keeps day numbers bound as text comparable with stored integers; REAL
-- affinity turns weights and values bound as text into numbers.

CREATE TABLE eat (
    id INTEGER PRIMARY KEY,
    day INTEGER,
    clock INTEGER,
    weight REAL,
    name TEXT,
    prote REAL,
    fat REAL,
    carb REAL,
    calo REAL
);
CREATE INDEX eat_day ON eat (day);

CREATE TABLE eat2 (
    id INTEGER PRIMARY KEY,
    day INTEGER,
    clock INTEGER,
    weight REAL,
    name TEXT,
    prote REAL,
    fat REAL,
    carb REAL,
    calo REAL
);
CREATE INDEX eat2_day ON eat2 (day);

CREATE TABLE eat4 (
    id INTEGER PRIMARY KEY,
    day INTEGER,
    clock INTEGER,
    weight REAL,
    name TEXT,
    prote REAL,
    fat REAL,
    carb REAL,
    calo REAL
);
CREATE INDEX eat4_day ON eat4 (day);

CREATE TABLE food (
    id INTEGER PRIMARY KEY,
    name TEXT,
    prote REAL,
    fat REAL,
    carb REAL,
    calo REAL
);
-- The catalogue lists are ordered by name: the search reads names in order and stops at its
-- limit instead of sorting every product on each keystroke. The values ride along in the index,
-- so a search reads the index alone.
CREATE INDEX food_name ON food (name, prote, fat, carb, calo);

CREATE TABLE food2 (
    id INTEGER PRIMARY KEY,
    name TEXT,
    prote REAL,
    fat REAL,
    carb REAL,
    calo REAL
);
CREATE INDEX food2_name ON food2 (name, prote, fat, carb, calo);

CREATE TABLE name2 (
    id INTEGER PRIMARY KEY,
    name TEXT,
    calo TEXT,
    ratio TEXT
);

CREATE TABLE name4 (
    id INTEGER PRIMARY KEY,
    name TEXT,
    "desc" TEXT,
    weight REAL,
    prote REAL,
    fat REAL,
    carb REAL,
    calo REAL
);
CREATE INDEX name4_name ON name4 (name, prote, fat, carb, calo);

CREATE TABLE notes (
    day INTEGER PRIMARY KEY,
    weight REAL,
    water REAL,
    note TEXT
);

CREATE TABLE profile (
    id INTEGER PRIMARY KEY,
    name TEXT,
    gender INTEGER,
    age INTEGER,
    height INTEGER,
    weight REAL,
    mobile INTEGER,
    dream INTEGER,
    limitCalo INTEGER,
    autoCalo INTEGER,
    normProto REAL,
    normFat REAL,
    normCarb REAL
);
