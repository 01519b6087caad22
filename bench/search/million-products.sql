-- 1,000,000 own products (food2) of generated names, the same on every run: a noun, an adjective
-- and a number, one name in ten Latin. Run on a database made from data/schema.sql:
--   sqlite3 products.db < data/schema.sql && sqlite3 products.db < bench/search/million-products.sql
PRAGMA synchronous = OFF;
PRAGMA journal_mode = MEMORY;
CREATE TEMP TABLE noun (i INTEGER PRIMARY KEY, word TEXT);
INSERT INTO noun (i, word) VALUES
  (0, 'Молоко'), (1, 'Сыр'), (2, 'Творог'), (3, 'Кефир'), (4, 'Йогурт'), (5, 'Сметана'),
  (6, 'Масло'), (7, 'Хлеб'), (8, 'Батон'), (9, 'Булка'), (10, 'Гречка'), (11, 'Рис'),
  (12, 'Овсянка'), (13, 'Пшено'), (14, 'Макароны'), (15, 'Картофель'), (16, 'Свёкла'),
  (17, 'Морковь'), (18, 'Капуста'), (19, 'Лук'), (20, 'Огурец'), (21, 'Помидор'), (22, 'Перец'),
  (23, 'Яблоко'), (24, 'Груша'), (25, 'Банан'), (26, 'Апельсин'), (27, 'Курица'), (28, 'Говядина'),
  (29, 'Свинина'), (30, 'Индейка'), (31, 'Рыба'), (32, 'Лосось'), (33, 'Треска'), (34, 'Сельдь'),
  (35, 'Яйцо'), (36, 'Колбаса'), (37, 'Сосиски'), (38, 'Ветчина'), (39, 'Пельмени'),
  (40, 'Вареники'), (41, 'Блины'), (42, 'Сырники'), (43, 'Борщ'), (44, 'Щи'), (45, 'Солянка'),
  (46, 'Плов'), (47, 'Котлета'), (48, 'Салат'), (49, 'Винегрет'), (50, 'Печенье'), (51, 'Пряник'),
  (52, 'Шоколад'), (53, 'Мёд'), (54, 'Варенье'), (55, 'Сок'), (56, 'Компот'), (57, 'Чай'),
  (58, 'Кофе'), (59, 'Орехи');
CREATE TEMP TABLE adjective (i INTEGER PRIMARY KEY, word TEXT);
INSERT INTO adjective (i, word) VALUES
  (0, 'отварной'), (1, 'жареный'), (2, 'тушёный'), (3, 'запечённый'), (4, 'свежий'),
  (5, 'сушёный'), (6, 'копчёный'), (7, 'солёный'), (8, 'маринованный'), (9, 'твёрдый'),
  (10, 'мягкий'), (11, 'обезжиренный'), (12, 'домашний'), (13, 'фермерский'), (14, 'деревенский'),
  (15, 'топлёное'), (16, 'пастеризованное'), (17, 'цельнозерновой'), (18, 'ржаной'),
  (19, 'пшеничный'), (20, 'сладкий'), (21, 'острый'), (22, 'постный'), (23, 'детский'),
  (24, 'диетический'), (25, 'замороженный'), (26, 'консервированный'), (27, 'в томате'),
  (28, 'с сахаром'), (29, 'без сахара');
CREATE TEMP TABLE latin (i INTEGER PRIMARY KEY, word TEXT);
INSERT INTO latin (i, word) VALUES
  (0, 'Milk shake'), (1, 'Cheddar cheese'), (2, 'Greek yogurt'), (3, 'Corn flakes'),
  (4, 'Peanut butter'), (5, 'Orange juice'), (6, 'Milk chocolate'), (7, 'Tomato ketchup'),
  (8, 'Cream cheese'), (9, 'Protein bar');
BEGIN;
WITH RECURSIVE n (k, h) AS (
  SELECT 0, 0 UNION ALL SELECT k + 1, ((k + 1) * 2654435761) % 4294967296 FROM n WHERE k + 1 < 1000000)
INSERT INTO food2 (name, prote, fat, carb, calo)
SELECT CASE WHEN h % 10 = 3
         THEN (SELECT word FROM latin WHERE latin.i = (h / 10) % 10)
         ELSE (SELECT word FROM noun WHERE noun.i = h % 60) || ' ' ||
              (SELECT word FROM adjective WHERE adjective.i = (h / 60) % 30)
       END || ' ' || ((h / 1800) % 1000),
       (k * 37 % 3000) / 100.0, (k * 53 % 4000) / 100.0, (k * 71 % 8000) / 100.0,
       (k * 97 % 60000) / 100.0 + 1
FROM n;
COMMIT;
